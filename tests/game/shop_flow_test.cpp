/*
 * Plays the weapon shop through its buttons and checks the outcome wherever it shows: profile,
 * tiles, action buttons, gun stand, menu, gold counters, analytics and, after a purchase, the next
 * mission. A typical test opens the shop with a chosen amount of gold, presses buttons by path,
 * steps the driver until delayed effects land, and reads the state. Buttons() returns five flags
 * in the order equip, unequip, video, gold, daily, so "00010" means that only the gold button
 * shows. Direct changes to the profile come before the tile press whose buttons should reflect
 * them. The icon and dispatch tests run without the shop fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/content/icons.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/weapon.h"
#include "game/screens/bar_item.h"
#include "game/screens/gold_counter.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/mouse_over_fire.h"
#include "game/shop/mouse_over_player.h"
#include "game/shop/reward_picture.h"
#include "game/shop/weapon_family.h"
#include "platform/canvas/image.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/ad_mediation_service.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

using Korvex::Core::Runtime::EventManager::BarType;

// Press puts the shop panel's path in front, so these start below it; adding a weapon's name gives
// its tile, as in "Inventory/RifleContent/AK47".
const std::string kRifles = "Inventory/RifleContent/";
const std::string kPistols = "Inventory/PistolContent/";

class ShopFlow : public ShopFixture {};

TEST_F(ShopFlow, BuyingAGoldRifleWithExactlyItsPriceEquipsItAndCongratulates) {
    // Boots ahead of OpenShop because the price comes from the data tables, which can be read only
    // once the game is up.
    BootMenu();
    const int price = game::RifleFamily::Row(Rifle::AK47).Gold;
    ASSERT_GT(price, 0);
    // Gold equal to the price is the lowest balance that must succeed, and it leaves exactly 0.
    // The refusal test uses price - 1, the other side of the same limit.
    OpenShop(price);
    EXPECT_EQ(Shop()->_tapSelectType, BarType::Rifle);
    EXPECT_EQ(Shop()->gunNameTxt->text, "MP7");  // the equipped rifle's stats on opening
    EXPECT_EQ(Shop()->gunImg->sprite.icon, "rifle_mp7");
    // The stand's camera takes over from the menu camera while the shop is open.
    EXPECT_EQ(platform::Camera::main(), Stand()->camera->GetComponent<platform::Camera>());

    EXPECT_EQ(Tile(Rifle::AK47)->costTxt->text, std::to_string(price));
    EXPECT_EQ(Tile(Rifle::ACE32)->costTxt->text, "VIDEO");
    EXPECT_EQ(Tile(Rifle::MP7)->costTxt->text, "");  // equipped
    EXPECT_EQ(Tile(Rifle::AK47)->itemImg->sprite.icon, "rifle_ak47");
    EXPECT_EQ(Tile(Rifle::AWM)->itemImg->sprite.icon, "rifle_awm");
    Press(kRifles + "AK47");
    EXPECT_EQ(Buttons(), "00010");
    EXPECT_EQ(Shop()->goldTxt->text, std::to_string(price));
    EXPECT_EQ(Shop()->gunNameTxt->text, "AK47");
    EXPECT_EQ(Shop()->gunImg->sprite.icon, "rifle_ak47");
    // Param reads the newest event of that name and joins one parameter as name=value, so index 0
    // is the first parameter of the latest preview.
    EXPECT_EQ(Param("preview_rifle", 0), "rifle_type=AK47");
    // A preview swaps the model on the stand while the profile still has the MP7 equipped; only
    // the purchase below changes the profile.
    EXPECT_TRUE(Stand()->Rifles[size_t(Rifle::AK47)]->activeSelf());
    EXPECT_FALSE(Stand()->Rifles[size_t(Rifle::MP7)]->activeSelf());

    Press("BuyGoldBtn");
    EXPECT_EQ(Profile().Gold, 0);
    EXPECT_TRUE(Profile().GetRifleUnlock(Rifle::AK47));
    EXPECT_EQ(Profile().rifleType, Rifle::AK47);
    EXPECT_EQ(Buttons(), "01000");
    EXPECT_TRUE(Glows(Tile(Rifle::AK47)));
    EXPECT_FALSE(Glows(Tile(Rifle::MP7)));
    EXPECT_EQ(Tile(Rifle::AK47)->costTxt->text, "");
    // One purchase logs two events, the buying and the equipping that follows from it.
    EXPECT_EQ(Param("buy_rifle", 0), "rifle_type=AK47");
    EXPECT_EQ(Param("equip_rifle_skin", 0), "rifle_skin_type=AK47");

    // The congratulation opens after a short delay, so it is looked for only 0.6 s after the
    // press.
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(ui_->conglatulationPanel->IsVisible());
    EXPECT_EQ(ui_->conglatulationPanel->item->sprite.name,
              game::RewardSprite(game::RewardType::Rifle, 0).name);
    // The counter shows the cost only after the congratulation screen has opened.
    EXPECT_EQ(Shop()->goldProfileTxt->text, std::to_string(price));
    // Now about 2.1 s after the purchase. The counter holds its old value for more than 1.4 s and
    // has landed by 2.0 s, as the test of two gold changes below shows, so both counters must have
    // reached 0.
    driver_.StepSeconds(1.5f);
    EXPECT_EQ(Shop()->goldProfileTxt->text, "0");
    EXPECT_EQ(ui_->barPanelLeft->txGold->text, "0");

    // Closing puts the stand away and the menu shows the new main gun.
    ASSERT_TRUE(driver_.PressButton(
        "UIMainManager/ConglatulationPanelCanvas/ConglatulationPanel/Card/ClaimBtn"));
    Press("CloseBtn");
    driver_.StepSeconds(1.f);
    CloseAds();
    EXPECT_FALSE(Shop()->IsVisible());
    EXPECT_TRUE(ui_->mainMenuUI->IsVisible());
    EXPECT_FALSE(Stand()->camera->activeSelf());
    EXPECT_EQ(platform::Camera::main(),
              game::GameController::Instance()->mainCamera->GetComponent<platform::Camera>());
    EXPECT_FALSE(Stand()->Rifles[size_t(Rifle::AK47)]->activeSelf());
    EXPECT_EQ(ui_->mainMenuUI->MainWeapon->sprite.name,
              game::RewardSprite(game::RewardType::Rifle, 0).name);
    EXPECT_EQ(ui_->mainMenuUI->MainWeapon->sprite.icon, "rifle_ak47");

    // The next mission starts with the bought rifle in hand and its magazine full.
    game::GameController* gc = game::GameController::Instance();
    // LoadLevel takes only the game type, so the level has to be selected before the call.
    gc->CampaignItemLevelSelected = 1;
    gc->LoadLevel(game::GameType::Main);
    ASSERT_TRUE(driver_.StepUntil([gc] { return gc->GetGameState() == game::GameState::InGame; }));
    driver_.StepSeconds(0.5f);
    ASSERT_NE(gc->playerController(), nullptr);
    game::vFPSWeaponManager* hands = gc->playerController()->vFPSWeaponManager.Get();
    ASSERT_NE(hands, nullptr);
    ASSERT_NE(hands->GetCurrentWeapon(), nullptr);
    const game::GameConfig& config = game::GameManager::Instance()->gameConfig;
    EXPECT_EQ(hands->GetCurrentWeapon()->weaponName, config.rifleNameDict.at(Rifle::AK47));
    // The magazine is looked up by weapon kind, not by rifle: the config maps the rifle to a
    // WeaponType, whose value is the row in rawWeaponDatas.
    const game::WeaponType kind = config.convertRifleToWeaponType.at(Rifle::AK47);
    ASSERT_TRUE(hands->weaponInfo && hands->weaponInfo->_vShooterWeaponBase);
    EXPECT_EQ(hands->weaponInfo->_weaponType, kind);
    EXPECT_EQ(hands->weaponInfo->_vShooterWeaponBase->ammo,
              game::GameManager::Instance()->RawWeaponDataData.rawWeaponDatas[size_t(kind)].Ammo);
    // The HUD is compared with the rifle's own row, a different table from the one checked for the
    // magazine, so a change to either table's ammo can fail here on its own.
    EXPECT_EQ(ui_->ingameMainPanel->MainAmmo->text,
              std::to_string(game::RifleFamily::Row(Rifle::AK47).Ammo));
    EXPECT_EQ(ui_->ingameMainPanel->MainWeapon->sprite.icon, "rifle_ak47");
    EXPECT_EQ(ui_->ingameMainPanel->SubWeapon->sprite.icon, "pistol_pistol");
    EXPECT_FALSE(Stand()->gameObject()->activeInHierarchy());
}

TEST_F(ShopFlow, NotEnoughGoldBuysNothingAndFlashesTheLeftCounter) {
    BootMenu();
    const int price = game::RifleFamily::Row(Rifle::AK47).Gold;
    // One coin short is the highest balance that must still be refused.
    OpenShop(price - 1);
    Press(kRifles + "AK47");
    platform::Transform* counter = ui_->barPanelLeft->txGold->transform();
    Press("BuyGoldBtn");
    EXPECT_EQ(Profile().Gold, price - 1);
    EXPECT_FALSE(Profile().GetRifleUnlock(Rifle::AK47));
    EXPECT_EQ(Profile().rifleType, Rifle::MP7);
    // A refusal leaves the gold button in place, so the player can try again without choosing the
    // tile anew.
    EXPECT_EQ(Buttons(), "00010");
    EXPECT_EQ(Events("buy_rifle"), 0);
    driver_.StepSeconds(0.3f);
    // Read at about the end of the first 0.3 s swing, when the counter is enlarged; a reading
    // taken between swings could be lower.
    EXPECT_GT(counter->localScale().x, 1.3f);
    EXPECT_EQ(ui_->barPanelLeft->txGold->color, game::GoldCounter::kRefused);
    // The whole flash lasts 6 x 0.3 + 0.2 = 2.0 s and 0.3 s of it has passed, so this wait ends
    // about 0.3 s after the counter is back at rest.
    driver_.StepSeconds(2.f);  // six swings of 0.3 s, then 0.2 s back
    EXPECT_NEAR(counter->localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(ui_->barPanelLeft->txGold->color, game::GoldCounter::kRest);
    EXPECT_FALSE(ui_->conglatulationPanel->IsVisible());
}

TEST_F(ShopFlow, AVideoUnlockPaysOnlyWhenWatchedToTheEnd) {
    auto& ads = platform::AdMediationService::Get();
    OpenShop(0);
    Press(kRifles + "ACE32");
    // Checks the row itself, so that a change in the data tables is reported as such and not only
    // as wrong button flags.
    ASSERT_EQ(game::RifleFamily::Row(Rifle::ACE32).BuyType, game::BuyType::Video);
    EXPECT_EQ(Buttons(), "00100");

    // Closed early: no reward, nothing changes.
    Press("BuyVideoBtn");
    ASSERT_TRUE(ads.ShowingAd());
    EXPECT_EQ(ads.ShowingAd()->info.placement, "watch_rifle_skin_shop");
    ads.PressClose();
    driver_.StepSeconds(1.f);
    CloseAds();
    EXPECT_FALSE(Profile().GetRifleUnlock(Rifle::ACE32));
    EXPECT_EQ(Profile().rifleType, Rifle::MP7);

    driver_.StepSeconds(5.f);  // the next video loads
    Press("BuyVideoBtn");
    ASSERT_TRUE(ads.ShowingAd());
    // Nobody presses close this time: the video has to end by itself, which is what earns the
    // reward. The explicit limit replaces StepUntil's default.
    ASSERT_TRUE(driver_.StepUntil([&] { return !ads.ShowingAd(); }, 60 * 60));
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(Profile().GetRifleUnlock(Rifle::ACE32));
    EXPECT_EQ(Profile().rifleType, Rifle::ACE32);
    EXPECT_EQ(Profile().Gold, 0);
    EXPECT_TRUE(ui_->conglatulationPanel->IsVisible());
    EXPECT_EQ(Param("buy_rifle", 0), "rifle_type=ACE32");
}

TEST_F(ShopFlow, UnequippingTheEquippedRifleEquipsTheUnownedDefault) {
    OpenShop(0);
    // The unlock must precede the tile press; for a rifle not yet owned the press would offer the
    // purchase instead of equip.
    Profile().SetUnlockRifle(Rifle::M4A1);
    Press(kRifles + "M4A1");
    EXPECT_EQ(Buttons(), "10000");  // owned: equip only
    Press("EquipBtn");
    EXPECT_EQ(Profile().rifleType, Rifle::M4A1);
    EXPECT_TRUE(Glows(Tile(Rifle::M4A1)));

    Press(kRifles + "M4A1");
    EXPECT_EQ(Buttons(), "01000");  // equipped: unequip only
    Press("UnEquipBtn");
    // Unequipping never leaves the hand empty: the family's default takes over although the
    // profile does not list it as unlocked. Being equipped therefore does not imply being owned.
    EXPECT_EQ(Profile().rifleType, Rifle::MP7);
    EXPECT_FALSE(Profile().GetRifleUnlock(Rifle::MP7));
    // Goes over every rifle, so it catches a second glowing tile as well as a missing glow.
    for (int i = 0; i < game::EnumCount<Rifle>(); ++i)
        EXPECT_EQ(Glows(Tile(Rifle(i))), Rifle(i) == Rifle::MP7) << i;
    EXPECT_EQ(Stand()->_rifleType, Rifle::MP7);
    // The event names the rifle taken off, not the default that replaced it.
    EXPECT_EQ(Param("unequip_rifle", 0), "rifle_skin_type=M4A1");
}

// After an unequip the stand shows the family's default gun; the screen names it, shows its
// stats and offers what tapping its tile would (it is equipped now: unequip only).
TEST_F(ShopFlow, AfterUnequipTheTitleAndStatsFollowTheDefaultGunOnTheStand) {
    OpenShop(0);
    Profile().SetUnlockRifle(Rifle::M4A1);
    Profile().SetUnlockPistol(Pistol::DE);
    struct Case {
        bool rifle;
        const char* tab;
        std::string tile;
        const char* defaultName;
        int damage;  // the default gun's, as the stat shows it
    };
    const Case cases[] = {
        {true, "Inventory/TabRIFLE", kRifles + "M4A1", "MP7",
         game::RifleFamily::Row(Rifle::MP7).Damage},
        {false, "Inventory/TabPISTOL", kPistols + "DE", "Pistol",
         game::PistolFamily::Row(Pistol::Pistol).Damage},
    };
    // Both cases run in the same open shop, so each starts by pressing its own tab and relies on
    // nothing the previous one selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Press(c.tab);
        Press(c.tile);
        Press("EquipBtn");
        // Choosing the tile again now finds the weapon equipped, so the unequip button must be the
        // one showing.
        Press(c.tile);
        ASSERT_EQ(Buttons(), "01000");
        Press("UnEquipBtn");
        EXPECT_EQ(Shop()->gunNameTxt->text, c.defaultName);
        EXPECT_EQ(Shop()->damageText->text, std::to_string(c.damage));
        const auto& model = c.rifle ? Stand()->Rifles[size_t(Rifle::MP7)]
                                    : Stand()->Pistols[size_t(Pistol::Pistol)];
        EXPECT_TRUE(model->activeSelf()) << "the stand shows the default gun";
        EXPECT_EQ(Buttons(), "01000");
    }
    // In the shop a pistol's unequip is logged as unequip_skin, while a rifle's is logged as
    // unequip_rifle.
    EXPECT_EQ(Param("unequip_skin", 0), "skin_type=DE");
}

TEST_F(ShopFlow, AFreeWeaponEquipsWithoutBecomingOwned) {
    OpenShop(0);
    Profile().rifleType = Rifle::AK47;  // so that the free MP7 is neither equipped nor owned
    Press(kRifles + "MP7");
    ASSERT_EQ(game::RifleFamily::Row(Rifle::MP7).BuyType, game::BuyType::Free);
    EXPECT_EQ(Buttons(), "10000");
    Press("EquipBtn");
    EXPECT_EQ(Profile().rifleType, Rifle::MP7);
    // Equipping a free weapon does not unlock it, so code that asks for ownership must treat free
    // weapons separately. Nothing was acquired, hence no congratulation either.
    EXPECT_FALSE(Profile().GetRifleUnlock(Rifle::MP7));
    EXPECT_FALSE(ui_->conglatulationPanel->IsVisible());
}

TEST_F(ShopFlow, TheSecondaryGunButtonOpensOnThePistolTabAndPistolsEquipThere) {
    OpenShop(0, "SecondaryGunBtn");
    EXPECT_EQ(Shop()->_tapSelectType, BarType::Pistol);
    EXPECT_TRUE(Shop()->barContents[size_t(BarType::Pistol)]->activeSelf());
    EXPECT_FALSE(Shop()->barContents[size_t(BarType::Rifle)]->activeSelf());
    // barContents is indexed by BarType, but barItems is read by plain position: entry 0 is lit on
    // the pistol tab and entry 1 is not.
    EXPECT_TRUE(Shop()->barItems[0]->bgItem->gameObject()->activeSelf());
    EXPECT_FALSE(Shop()->barItems[1]->bgItem->gameObject()->activeSelf());

    Profile().SetUnlockPistol(Pistol::DE);
    Press(kPistols + "DE");
    EXPECT_EQ(Param("preview_pistol", 0), "pistol_type=DE");
    EXPECT_EQ(Tile(Pistol::DE)->itemImg->sprite.icon, "pistol_de");
    EXPECT_EQ(Shop()->gunImg->sprite.icon, "pistol_de");
    EXPECT_TRUE(Stand()->Pistols[size_t(Pistol::DE)]->activeSelf());
    // The stand keeps _rifleType while a pistol is previewed and only hides that rifle's model,
    // which is how it can bring the rifle back after the equip.
    EXPECT_FALSE(Stand()->Rifles[size_t(Stand()->_rifleType)]->activeSelf());
    Press("EquipBtn");
    EXPECT_EQ(Profile().pistolType, Pistol::DE);
    EXPECT_TRUE(Glows(Tile(Pistol::DE)));
    EXPECT_FALSE(Glows(Tile(Pistol::Pistol)));
    // Equipping a pistol puts the equipped rifle back on the stand.
    EXPECT_TRUE(Stand()->Rifles[size_t(Profile().rifleType)]->activeSelf());
    EXPECT_FALSE(Stand()->Pistols[size_t(Pistol::DE)]->activeSelf());
    EXPECT_EQ(Param("equip_pistol", 0), "pistol_type=DE");

    // Closing returns the shop to the rifle tab for the menu's shop button.
    Press("CloseBtn");
    driver_.StepSeconds(1.f);
    CloseAds();
    EXPECT_EQ(Shop()->_tapSelectType, BarType::Rifle);
    EXPECT_EQ(ui_->mainMenuUI->SubWeapon->sprite.icon, "pistol_de");
    // This button names no tab of its own, unlike the two gun buttons, so what it shows depends on
    // the tab restored at closing.
    ASSERT_TRUE(driver_.PressButton(std::string(kMenu) + "ShopBtn"));
    driver_.StepSeconds(1.f);
    EXPECT_TRUE(Shop()->IsVisible());
    EXPECT_TRUE(Shop()->barContents[size_t(BarType::Rifle)]->activeSelf());
}

TEST(WeaponIcons, EveryWeaponHasItsOwnDrawnIconAndUnknownRowsTheGenericOne) {
    // No game is booted here, so the icons have to be registered before their names can be listed.
    game::content::RegisterIcons();
    const auto& drawn = platform::IconNames();
    const auto isDrawn = [&](const std::string& n) {
        return std::find(drawn.begin(), drawn.end(), n) != drawn.end();
    };
    // A set drops duplicates, so its size equals rifles plus pistols only if all names differ,
    // across the two families as well. Two weapons sharing one icon would make it one short.
    std::set<std::string> seen;
    for (int i = 0; i < game::EnumCount<Rifle>(); ++i)
        seen.insert(game::WeaponIconName(game::RewardType::Rifle, i));
    for (int i = 0; i < game::EnumCount<Pistol>(); ++i)
        seen.insert(game::WeaponIconName(game::RewardType::Pistol, i));
    EXPECT_EQ(seen.size(), size_t(game::EnumCount<Rifle>() + game::EnumCount<Pistol>()));
    for (const std::string& n : seen) EXPECT_TRUE(isDrawn(n)) << n;
    // The rows cover both edges: -1 lies just below the first rifle and EnumCount<Rifle>() just
    // past the last, so both fall back to "rifle", and 99 does the same for pistols. Gold has no
    // weapon rows and gives "coin".
    const struct {
        game::RewardType type;
        int index;
        const char* icon;
    } cases[] = {{game::RewardType::Rifle, int(Rifle::VECTOR), "rifle_vector"},
                 {game::RewardType::Pistol, int(Pistol::DE), "pistol_de"},
                 {game::RewardType::Rifle, -1, "rifle"},
                 {game::RewardType::Rifle, game::EnumCount<Rifle>(), "rifle"},
                 {game::RewardType::Pistol, 99, "pistol"},
                 {game::RewardType::Gold, 0, "coin"}};
    for (const auto& c : cases) EXPECT_EQ(game::WeaponIconName(c.type, c.index), c.icon) << c.index;
}

TEST_F(ShopFlow, TheWingAndHatTabsOnlySwitchContent) {
    // With this much gold a purchase would not fail for lack of money, so an unchanged balance
    // shows that none took place.
    OpenShop(100000);
    for (const char* tab : {"TabWING", "TabHAT"}) {
        Press(std::string("Inventory/") + tab);
        const auto type = Shop()->_tapSelectType;
        EXPECT_TRUE(type == BarType::Wing || type == BarType::Hat);
        for (size_t i = 0; i < Shop()->barContents.size(); ++i)
            EXPECT_EQ(Shop()->barContents[i]->activeSelf(), i == size_t(type)) << tab << i;
        // The handlers are called directly because these tabs show no action buttons to press.
        // Each must do nothing by itself when the tab has no weapon family, whatever the buttons
        // show.
        Shop()->OnBuyGold();
        Shop()->OnWatchVideo();
        Shop()->OnEquip();
        Shop()->OnUnEquip();
        driver_.Step();
        EXPECT_FALSE(platform::AdMediationService::Get().ShowingAd());
        EXPECT_EQ(Profile().Gold, 100000);
        EXPECT_EQ(Profile().rifleType, Rifle::MP7);
        EXPECT_EQ(Profile().pistolType, Pistol::Pistol);
    }
    // Counts cannot be negative, so a sum of 0 means that none of the four events was logged.
    EXPECT_EQ(Events("equip_rifle_skin") + Events("equip_pistol") + Events("unequip_rifle") +
                  Events("unequip_skin"),
              0);
}

// The action buttons act on the current tab's family: a tab change takes away those shown for a
// weapon of another tab, so that a rifle's EQUIP cannot equip an unbought pistol, nor a rifle's
// UNEQUIP sit on the empty wing and hat tabs.
TEST_F(ShopFlow, ATabChangeTakesAwayTheButtonsShownForAnotherTabsWeapon) {
    OpenShop(100000);
    // M4A1 is owned and DE is not, so their buttons differ (equip against gold) and flags carried
    // over from the other tab can be told apart.
    Profile().SetUnlockRifle(Rifle::M4A1);
    Press("Inventory/TabPISTOL");
    Press(kPistols + "DE");
    EXPECT_EQ(Buttons(), "00010");
    Press("Inventory/TabRIFLE");
    EXPECT_EQ(Buttons(), "00000");
    Press(kRifles + "M4A1");
    EXPECT_EQ(Buttons(), "10000");
    Press("Inventory/TabPISTOL");
    EXPECT_EQ(Buttons(), "00000") << "the rifle's equip button would equip the unbought DE";
    Press(kPistols + "DE");
    EXPECT_EQ(Buttons(), "00010");

    Press("Inventory/TabRIFLE");
    Press(kRifles + "MP7");  // the equipped rifle
    EXPECT_EQ(Buttons(), "01000");
    Press("Inventory/TabRIFLE");
    EXPECT_EQ(Buttons(), "01000") << "the same tab keeps its selection's buttons";
    // Each round ends on the rifle tab with the MP7 chosen again, so every tab is entered while
    // the unequip button is showing.
    for (const char* tab : {"TabWING", "TabHAT", "TabPISTOL"}) {
        Press(std::string("Inventory/") + tab);
        EXPECT_EQ(Buttons(), "00000") << tab;
        Press("Inventory/TabRIFLE");
        Press(kRifles + "MP7");
    }
    EXPECT_EQ(Profile().Gold, 100000);
    EXPECT_EQ(Profile().rifleType, Rifle::MP7);
    EXPECT_EQ(Profile().pistolType, Pistol::Pistol);
    EXPECT_FALSE(Profile().GetPistolnlock(Pistol::DE));
}

// A weapon the shop cannot sell (gem or daily, not owned) shows no action, rather than the
// buttons of the weapon previewed before it, which would act on it.
TEST_F(ShopFlow, AGemOrDailyWeaponShowsNoButtonsOfThePreviousOne) {
    OpenShop(100000);
    auto& rifles = game::GameManager::Instance()->RawRifleData.rawRifleDatas;
    auto& pistols = game::GameManager::Instance()->RawPistolData.rawPistolDatas;
    // These are copies, while rifles and pistols refer to the live tables of the GameManager. The
    // rows are overwritten so that the test does not depend on which weapons the data marks as
    // daily or gem.
    const auto savedRifle = rifles[size_t(Rifle::SCOUT)];
    const auto savedPistol = pistols[size_t(Pistol::DE)];
    rifles[size_t(Rifle::SCOUT)].BuyType = game::BuyType::Daily;
    pistols[size_t(Pistol::DE)].BuyType = game::BuyType::Gem;
    Profile().SetUnlockRifle(Rifle::M4A1);
    // An owned rifle comes first so that its equip button is showing; the press on SCOUT then has
    // something to take away.
    Press(kRifles + "M4A1");
    EXPECT_EQ(Buttons(), "10000");
    Press(kRifles + "SCOUT");
    EXPECT_EQ(Buttons(), "00000");
    EXPECT_EQ(Shop()->gunNameTxt->text, "SCOUT");
    Press("Inventory/TabPISTOL");
    Press(kPistols + "Pistol");  // the equipped pistol
    EXPECT_EQ(Buttons(), "01000");
    Press(kPistols + "DE");
    EXPECT_EQ(Buttons(), "00000");
    EXPECT_EQ(Profile().rifleType, Rifle::MP7);
    EXPECT_EQ(Profile().pistolType, Pistol::Pistol);
    // Puts the live rows back. An ASSERT added to the body above would return early on failure and
    // skip this, leaving the changed rows in the tables.
    rifles[size_t(Rifle::SCOUT)] = savedRifle;
    pistols[size_t(Pistol::DE)] = savedPistol;
}

TEST_F(ShopFlow, TwoGoldChangesInsideTheDelayEachCountFromTheValueShownOnArrival) {
    OpenShop(100);
    game::ShopPanel* shop = Shop();
    ASSERT_EQ(shop->goldProfileTxt->text, "100");
    // Balance 100, then 50 at t = 0 and 20 at t = 0.5. Each change waits before it counts, so the
    // first lands at about 2.0 and the second about half a second later, and each remembers the
    // value that was on the counter when it arrived, here 100 both times.
    Profile().ChangeGold(-50);
    driver_.StepSeconds(0.5f);
    Profile().ChangeGold(-30);  // total 20, while the first is still waiting
    driver_.StepSeconds(0.9f);  // t = 1.4: neither has started
    EXPECT_EQ(shop->goldProfileTxt->text, "100");
    driver_.StepSeconds(0.6f);  // t = 2.0: the first has just landed on 50
    EXPECT_EQ(shop->gold, 50);
    driver_.StepSeconds(0.1f);  // t = 2.1: the second counts from 100, not from 50
    // A count from 50 down to 20 could never show more than 50, so a higher number means that the
    // second count started from 100.
    EXPECT_GT(std::stoi(shop->goldProfileTxt->text), 50);
    driver_.StepSeconds(0.5f);
    EXPECT_EQ(shop->goldProfileTxt->text, "20");
    EXPECT_EQ(shop->gold, 20);
}

TEST_F(ShopFlow, DraggingOverThePreviewTurnsEveryModelByTheDeltaOverOneAndAHalf) {
    platform::Input input(engine_);
    OpenShop(0);
    platform::RectTransform* area =
        Shop()->mouseOverPlayer->gameObject()->GetComponent<platform::RectTransform>();
    glm::vec3 c[4];
    area->GetWorldCorners(c);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre of the area, well away
    // from its edges.
    const glm::vec2 mid = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    // Finger positions count y downwards from the top, world corners upwards from the bottom. On a
    // screen 900 high, a centre at 300 is touched at 600.
    const float y = float(platform::Screen::height()) - mid.y;
    driver_.FingerDown(1, mid.x, y);
    driver_.Step();
    EXPECT_TRUE(Shop()->mouseOverPlayer->IsOver);
    // The drag is split into two moves of 30, so the test also shows that the turns add up and are
    // not replaced by the latest one.
    driver_.FingerMove(1, mid.x + 30.f, y);
    driver_.Step();
    driver_.FingerMove(1, mid.x + 60.f, y);
    driver_.Step();
    driver_.FingerUp(1, mid.x + 60.f, y);
    driver_.Step();
    // 60 / 1.5 = 40, and dragging to the right turns towards negative y.
    EXPECT_NEAR(Stand()->vtRotate.y, -40.f, 1e-3f);
    // Hidden models must turn too, so that a gun chosen later appears at the same angle as the one
    // it replaces.
    for (const auto* list : {&Stand()->Rifles, &Stand()->Pistols})
        for (const auto& m : *list) {
            const glm::vec3 e = m->transform()->localEulerAngles();
            // The angle may be reported as -40 or as 320; adding 360 and taking the remainder
            // gives 320 for both.
            EXPECT_NEAR(std::fmod(e.y + 360.f, 360.f), 320.f, 0.01f) << m->name();
        }

    // A drag that starts outside the preview area leaves the stand alone.
    driver_.FingerDown(2, 60.f, 540.f);
    driver_.Step();
    driver_.FingerMove(2, 160.f, 540.f);
    driver_.Step();
    driver_.FingerUp(2, 160.f, 540.f);
    driver_.Step();
    EXPECT_NEAR(Stand()->vtRotate.y, -40.f, 1e-3f);
}

TEST_F(ShopFlow, ATileBuysWithGoldOrRefusesAndReportsUnderItsOwnName) {
    BootMenu();
    const int price = game::RifleFamily::Row(Rifle::FAMAS).Gold;
    Profile().Gold = price - 1;
    // Goes through the tile's own OnBuy with the shop never opened, a separate path from the
    // shop's gold button and one with its own event names.
    Tile(Rifle::FAMAS)->OnBuy();
    EXPECT_EQ(Profile().Gold, price - 1);
    EXPECT_FALSE(Profile().GetRifleUnlock(Rifle::FAMAS));
    driver_.StepSeconds(0.3f);
    EXPECT_GT(ui_->barPanelLeft->txGold->transform()->localScale().x, 1.3f);

    // One more coin brings the balance to exactly the price, so the same call now has to succeed.
    Profile().ChangeGold(1);
    Tile(Rifle::FAMAS)->OnBuy();
    EXPECT_EQ(Profile().Gold, 0);
    EXPECT_TRUE(Profile().GetRifleUnlock(Rifle::FAMAS));
    EXPECT_EQ(Profile().rifleType, Rifle::FAMAS);
    // Equip marks the weapon in use, Unlock one that is owned but not in use, as after the unequip
    // below, and Lock one that is not owned.
    EXPECT_EQ(Tile(Rifle::FAMAS)->State(), game::ShopItemState::Equip);
    EXPECT_EQ(Tile(Rifle::AK47)->State(), game::ShopItemState::Lock);
    EXPECT_TRUE(Glows(Tile(Rifle::FAMAS)));
    EXPECT_EQ(Stand()->_rifleType, Rifle::FAMAS);
    // The tile logs its purchase as buy_pitstol for a rifle too, with the buy type first and the
    // weapon second. The shop's own button logs buy_rifle instead.
    EXPECT_EQ(Param("buy_pitstol", 0), "buy_type=Gold");
    EXPECT_EQ(Param("buy_pitstol", 1), "rifle_type=FAMAS");
    EXPECT_EQ(Param("equip_rifle", 0), "rifle_type=FAMAS");
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(ui_->conglatulationPanel->IsVisible());

    Tile(Rifle::FAMAS)->OnUnEquip();
    EXPECT_EQ(Profile().rifleType, Rifle::MP7);
    EXPECT_EQ(Tile(Rifle::FAMAS)->State(), game::ShopItemState::Unlock);
    EXPECT_EQ(Param("unequip_skin", 0), "skin_type=FAMAS");
}

// A press whose release never arrives (the HUD hidden mid-press) must not keep the gun firing.
TEST_F(ShopFlow, TheFireFlagClearsWhenItsButtonIsHidden) {
    BootMenu();
    platform::GameObject* go = platform::GameObject::Create("Fire");
    auto* fire = go->AddComponent<game::MouseOverFire>();
    // Only the press is sent, with no release after it, so hiding the object is the only thing
    // left that can clear the flag.
    fire->OnPointerDown({});
    EXPECT_TRUE(fire->IsOver);
    go->SetActive(false);
    // The object is shown again before the flag is read, so a flag that came back with the button
    // would be caught as well.
    go->SetActive(true);
    EXPECT_FALSE(fire->IsOver);
}

// The base tile's purchase dispatch, for every buy type.
class RecordingItem : public game::shopItem {
  public:
    // The handlers append, so the string shows how often they ran as well as which one: a double
    // gold purchase would read "goldgold".
    std::string calls;
    void OnWatchVideo() override { calls += "video"; }
    void OnBuyGold() override { calls += "gold"; }
    void OnBuyGem() override { calls += "gem"; }
};

// An empty string means that OnBuy must call none of the three handlers, as for Free and Daily.
TEST(ShopItem, BuyDispatchesOnTheBuyType) {
    const std::pair<game::BuyType, const char*> cases[] = {
        {game::BuyType::Free, ""},   {game::BuyType::Video, "video"}, {game::BuyType::Gold, "gold"},
        {game::BuyType::Gem, "gem"}, {game::BuyType::Daily, ""},
    };
    for (const auto& [type, expected] : cases) {
        // A new item for each case, so that calls starts empty and nothing carries over from the
        // previous buy type.
        RecordingItem item;
        item.SetBuyType(type);
        item.OnBuy();
        EXPECT_EQ(item.calls, expected) << game::EnumName(type);
    }
}

}  // namespace
}  // namespace shop_test
