/*
 * Plays the main menu, the campaign list, the coming-soon screen and the ways into the shop on the
 * fully booted game. Each test boots through BootScreens, which also closes the start-up ad, then
 * acts by a button's scene path or by a finger at a tile's centre. After that it steps the driver
 * long enough for a panel to come in or go out before reading its state. What is checked is panel
 * visibility, tile contents, the level held by GameController, and the events sent to analytics
 * and to EventManager.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/game_events.h"
#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/comming_soon_panel.h"
#include "game/screens/game_item_ui.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/shop_panel.h"
#include "platform/engine/time.h"
#include "platform/services/analytics_service.h"
#include "screens_fixture.h"

namespace {

using game::CampaignItem;
using game::GameController;
using game::GameManager;
using game::GameType;
using Korvex::Core::Runtime::EventManager::BarType;
using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::SelectTapEvent;
using screens_test::ScreensFixture;

class MenuTest : public ScreensFixture {
  protected:
    // Each tile as (lock shown, number shown, stars shown).
    struct TileState {
        bool locked, number;
        int stars;
        // Compares all three members, so one EXPECT_EQ covers a whole tile: a tile with the right
        // lock but the wrong star count still fails.
        bool operator==(const TileState&) const = default;
    };
    static TileState State(const CampaignItem* tile) {
        int stars = 0;
        // Stars are counted by which star objects are active on the tile, so the result is what
        // the player sees and not what the profile says.
        for (const auto& s : tile->Stars) stars += s->gameObject()->activeSelf() ? 1 : 0;
        return {tile->lockImage->activeSelf(), tile->levelTxt->gameObject()->activeSelf(), stars};
    }
    // Call it with the main menu on screen, since it presses the menu's first tile. It can be
    // called again after a change of the profile to see the tiles as the new values make them.
    void OpenCampaign(game::UIMainManager* ui) {
        ASSERT_TRUE(
            driver_.PressButton("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/GameItem0"));
        driver_.StepSeconds(0.6f);
        ASSERT_TRUE(ui->CampaignPanel->IsVisible());
    }
};

TEST_F(MenuTest, MenuOpensWithTheGameTypesAndTheEquippedGuns) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::MainMenuPanel* menu = ui->mainMenuUI.Get();
    EXPECT_TRUE(menu->IsVisible());
    ASSERT_EQ(menu->gameItemUis.size(), 3u);
    const auto& names = GameManager::Instance()->gameConfig.modeName;
    // The tiles stand in the order of the enum, so the index doubles as the GameType. The size is
    // asserted first because a shorter list would be indexed past its end.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->gameItemUis[size_t(i)]->gameType, GameType(i));
        EXPECT_EQ(menu->gameItemUis[size_t(i)]->gameNameTxt->text, names.at(GameType(i)));
    }
    EXPECT_EQ(menu->MainWeapon->sprite.icon, "rifle_mp7");  // a new profile's guns
    EXPECT_EQ(menu->SubWeapon->sprite.icon, "pistol_pistol");
    EXPECT_FALSE(ui->joystickMove->activeSelf());  // off until the mission's tutorial is dismissed
    EXPECT_FALSE(ui->joystickLook->activeSelf());
    // Compares the whole list, so a second full-screen ad during the start-up fails here just as a
    // missing one does.
    EXPECT_EQ(shownAds_, std::vector<std::string>{"mainmenu_start"});
    // The banner stays up beside the menu and is not in shownAds_, so it is looked for among the
    // ad views; one visible banner is enough.
    bool bannerShown = false;
    for (const auto& [id, view] : platform::AdMediationService::Get().Views())
        bannerShown = bannerShown || (view.format == platform::AdFormat::Banner && view.visible);
    EXPECT_TRUE(bannerShown);
}

TEST_F(MenuTest, CampaignLocksAndStarsForANewProfileAndAfterTheFirstLevel) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    OpenCampaign(ui);
    const auto& tiles = ui->CampaignPanel->campaignItemUis;
    ASSERT_EQ(tiles.size(), 30u);
    EXPECT_EQ(State(tiles[0]), (TileState{false, true, 0}));
    // Starts at 1 because the first level is the one open to a new profile; the other 29 tiles
    // show the lock in place of their number.
    for (size_t i = 1; i < tiles.size(); ++i)
        EXPECT_EQ(State(tiles[i]), (TileState{true, false, 0})) << "level " << i + 1;
    EXPECT_FALSE(ui->mainMenuUI->IsVisible());
    EXPECT_FALSE(ui->mainMenuUI->modelChar->activeSelf());
    // Opening the campaign once must send exactly one event. The sizes are asserted before the
    // indexing, and std::get throws if the value is not held as a string.
    auto picks = platform::AnalyticsService::Get().EventsNamed("game_select");
    ASSERT_EQ(picks.size(), 1u);
    ASSERT_EQ(picks[0].parameters.size(), 1u);
    EXPECT_EQ(picks[0].parameters[0].name, "game");
    EXPECT_EQ(std::get<std::string>(picks[0].parameters[0].value), "Main");

    ASSERT_TRUE(driver_.PressButton("UIMainManager/CampaignPanelCanvas/CampaignPanel/BackBtn"));
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(ui->mainMenuUI->IsVisible());
    EXPECT_TRUE(ui->mainMenuUI->modelChar->activeSelf());

    auto* profile = GameManager::Instance()->PlayerProfile();
    // Level 1 is now completed and level 2 is the highest open one. With the list opened again,
    // tile 0 has three stars, tile 1 is open with none and tile 2 is still locked.
    profile->AddGameLevel(GameType::Main);
    profile->MaxLevel = 2;
    OpenCampaign(ui);
    EXPECT_EQ(State(tiles[0]), (TileState{false, true, 3}));
    EXPECT_EQ(State(tiles[1]), (TileState{false, true, 0}));
    EXPECT_EQ(State(tiles[2]), (TileState{true, false, 0}));
    EXPECT_EQ(tiles[1]->levelTxt->text, "2");
}

TEST_F(MenuTest, ALockedTileTakesNoTouchAnOpenOneStartsItsLevel) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    OpenCampaign(ui);
    GameController* gc = GameController::Instance();
    // A marker that is neither tile's level: tile 0 would write 1 and tile 1 would write 2, so a 7
    // left in place shows that the locked tile wrote nothing.
    gc->CampaignItemLevelSelected = 7;
    const auto& tiles = ui->CampaignPanel->campaignItemUis;
    // A real finger press through the canvas, so the test also covers whether the locked tile
    // accepts pointer input at all.
    Tap(tiles[1]->GetComponent<platform::RectTransform>());
    EXPECT_FALSE(tiles[1]->isClick);
    EXPECT_EQ(gc->CampaignItemLevelSelected, 7);
    EXPECT_TRUE(ui->CampaignPanel->IsVisible());

    Tap(tiles[0]->GetComponent<platform::RectTransform>());
    EXPECT_TRUE(tiles[0]->isClick);
    EXPECT_EQ(gc->CampaignItemLevelSelected, 1);
    EXPECT_FALSE(ui->CampaignPanel->IsVisible());
    EXPECT_FALSE(ui->mainMenuUI->modelMap->activeSelf());
    // Loading takes a number of frames the test does not fix, so it steps until the mission is
    // running.
    EXPECT_TRUE(driver_.StepUntil([gc] { return gc->GetGameState() == game::GameState::InGame; }));
}

TEST_F(MenuTest, OtherGameTypesOpenTheComingSoonScreenUntilClosedShopSectionsForThreeSeconds) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::CommingSoonPanel* soon = ui->CommingSoonPanel.Get();
    for (const char* tile : {"GameItem1", "GameItem2"}) {
        ASSERT_TRUE(driver_.PressButton(
            std::string("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/") + tile));
        // Longer than the three seconds after which the same screen closes for a shop section, so
        // being visible here proves that it waits for the button.
        driver_.StepSeconds(5.f);
        EXPECT_TRUE(soon->IsVisible()) << tile;
        EXPECT_FALSE(ui->CampaignPanel->IsVisible());
        // Picking a type that is not open yet must leave the selected game type as it was.
        EXPECT_EQ(GameController::Instance()->GetGameType(), GameType::Main);
        ASSERT_TRUE(driver_.PressButton(
            "UIMainManager/CommingSoonPanelCanvas/CommingSoonPanel/Card/OkBtn"));
        driver_.StepSeconds(0.5f);
        EXPECT_FALSE(soon->IsVisible());
    }
    ASSERT_TRUE(driver_.PressButton("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/KnifeBtn"));
    // Brackets the three seconds: the screen is still up at 2.5 and gone at 3.5, with no button
    // pressed.
    driver_.StepSeconds(2.5f);
    EXPECT_TRUE(soon->IsVisible());
    driver_.StepSeconds(1.f);
    EXPECT_FALSE(soon->IsVisible());
}

TEST_F(MenuTest, GunButtonsOpenTheShopOnTheirTabAndTheShopButtonLeavesTheTab) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    struct Listener {
        std::vector<BarType> tabs;
        void SelectTapEventCallback(const SelectTapEvent& e) { tabs.push_back(e.TapSelectType); }
    };
    auto listener = std::make_shared<Listener>();
    // The same delegate is used to add and to remove the listener, so it is kept in a variable for
    // the whole test.
    const Korvex::Core::Runtime::EventManager::EventDelegate<SelectTapEvent> del(
        listener, &Listener::SelectTapEventCallback);
    EventManager::Instance().AddListener(del);
    struct Case {
        const char* button;
        std::vector<BarType> tabs;
    };
    // The expected tabs are the complete list of events for one press. The empty list for ShopBtn
    // means no tab event at all, which leaves the shop on the tab it had.
    const Case cases[] = {
        {"MainGunBtn", {BarType::Rifle}}, {"SecondaryGunBtn", {BarType::Pistol}}, {"ShopBtn", {}}};
    for (const Case& c : cases) {
        // Cleared for each case, otherwise the rifle event of the first press would still be there
        // when the pistol button is checked.
        listener->tabs.clear();
        ASSERT_TRUE(driver_.PressButton(
            std::string("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/") + c.button));
        EXPECT_EQ(listener->tabs, c.tabs) << c.button;
        driver_.StepSeconds(0.5f);
        CloseAds();
        EXPECT_TRUE(ui->ShopPanel->IsVisible()) << c.button;
        EXPECT_TRUE(ui->barPanelLeft->IsVisible()) << c.button;
        // Both shop panels are hidden directly and given time to leave, so that the next case
        // starts from the main menu again.
        ui->ShopPanel->Hide();
        ui->barPanelLeft->Hide();
        driver_.StepSeconds(0.5f);
    }
    EXPECT_TRUE(GameManager::Instance()->PlayerProfile()->IsHandShopTutorial);
    EventManager::Instance().RemoveListener(del);
}

}  // namespace
