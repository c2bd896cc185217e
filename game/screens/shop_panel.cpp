/*
 * Runs the weapon shop: select events from the bus name a weapon, ShowWeapon records it as its
 * family's selection and shows the button that fits, and the button handlers act on that
 * selection. The open tab, _tapSelectType, decides which family a button press means. A purchase
 * by gold or video marks the weapon as owned and then goes through OnEquip, which writes the
 * profile, saves and raises the equip event that refreshes the tiles. RifleFamily and PistolFamily
 * supply the per-family parts as template arguments, so both run the same code.
 */
#include "game/screens/shop_panel.h"

#include <string>
#include <type_traits>

#include "ads/ad_manager.h"
#include "core/event_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/screens/bar_item.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/gold_counter.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/ui_main_manager.h"
#include "game/shop/pistol_item.h"
#include "game/shop/player_shop_manager.h"
#include "game/shop/reward_picture.h"
#include "game/shop/rifle_item.h"
#include "game/shop/weapon_family.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/log.h"
#include "platform/tween/canvas_tweens.h"
#include "tracking/tracking_manager.h"

namespace game {

using Korvex::Core::Runtime::EventManager::EquipPistolEvent;
using Korvex::Core::Runtime::EventManager::EquipRifleEvent;
using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::GoldEvent;
using Korvex::Core::Runtime::EventManager::SelectPistolEvent;
using Korvex::Core::Runtime::EventManager::SelectRifleEvent;
using Korvex::Core::Runtime::EventManager::SelectTapEvent;
using Korvex::Tracking::TrackingManager;

namespace {

constexpr const char* kBarNames[] = {"Pistol", "Rifle", "Wing", "Hat"};

// The game manager and its profile must both exist by the time this is called: unlike Stand and
// Menu, it has no null result for callers to test.
PlayerProfiles& Profile() {
    return *GameManager::Instance()->PlayerProfile();
}

PlayerShopManager* Stand() {
    SessionPort* gc = SessionPort::Current();
    return gc ? gc->ShopStand() : nullptr;
}

MainMenuPanel* Menu() {
    UIMainManager* ui = UIMainManager::Instance();
    return ui ? ui->mainMenuUI.Get() : nullptr;
}

void SetOn(const platform::Ref<platform::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(const platform::Ref<platform::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// The selected weapon's picture beside its name; a pistol fills far more of its square icon
// than a long gun, so it gets a smaller square.
void SetPicture(const platform::Ref<platform::Image>& img, RewardType type, int index) {
    if (!img) return;
    img->sprite = RewardSprite(type, index);
    if (auto* rt = img->GetComponent<platform::RectTransform>())
        rt->sizeDelta = glm::vec2(type == RewardType::Pistol ? 120.f : 200.f);
}

void RaiseTab(ShopPanel::BarType type) {
    SelectTapEvent e;
    e.TapSelectType = type;
    EventManager::Instance().Raise(e);
}

}  // namespace

// --- screen hooks --------------------------------------------------------------------------

void ShopPanel::Start() {
    SetInfo();
    RaiseTab(BarType::Rifle);
    // Gold is listened for from Start to OnDestroy rather than from OnEnable to OnDisable, so the
    // total is still followed while the panel is disabled. The flag stops a second registration
    // here and a removal without one in OnDestroy.
    if (!goldListening_) EventManager::Instance().AddListener<&ShopPanel::GoldEventCallback>(this);
    goldListening_ = true;
}

void ShopPanel::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.AddListener<&ShopPanel::SelectTapEventCallback>(this);
    bus.AddListener<&ShopPanel::EquipPistolEventCallback>(this);
    bus.AddListener<&ShopPanel::EquipRifleEventCallback>(this);
    bus.AddListener<&ShopPanel::SelectPistolEventCallback>(this);
    bus.AddListener<&ShopPanel::SelectRifleEventCallback>(this);
}

void ShopPanel::OnDisable() {
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener<&ShopPanel::SelectTapEventCallback>(this);
    bus.RemoveListener<&ShopPanel::EquipPistolEventCallback>(this);
    bus.RemoveListener<&ShopPanel::EquipRifleEventCallback>(this);
    bus.RemoveListener<&ShopPanel::SelectPistolEventCallback>(this);
    bus.RemoveListener<&ShopPanel::SelectRifleEventCallback>(this);
}

void ShopPanel::OnDestroy() {
    if (goldListening_)
        EventManager::Instance().RemoveListener<&ShopPanel::GoldEventCallback>(this);
    goldListening_ = false;
}

void ShopPanel::OnInAnimationStart() {
    SetSkin();
    SetInfo();
    if (PlayerShopManager* stand = Stand()) {
        stand->SetPistolActive(false);
        stand->SetRifleActive(true);
    }
    // SetSkin shows the equipped rifle without changing _rifleType, which may still hold a weapon
    // previewed earlier. With the buttons off until a tile is picked, none can act on that older
    // selection.
    SetOn(btnEquip, false);
    SetOn(btnUnEquip, false);
    SetOn(btnBuyVideo, false);
    SetOn(btnBuyGold, false);
    SetOn(btnDaily, false);
    // Taken afresh at each opening, as the starting figure from which GoldEventCallback counts.
    gold = Profile().Gold;
    SetText(goldProfileTxt, std::to_string(gold));
    if (MainMenuPanel* menu = Menu()) {
        menu->Hide();
        menu->HideModel(false);
    }
}

void ShopPanel::OnOutAnimationStart() {
    if (MainMenuPanel* menu = Menu()) {
        menu->Show();
        menu->HideModel(true);
    }
}

void ShopPanel::OnOutAnimationFinish() {
    // Leaves the closed screen ready for its next opening: the equipped rifle's details, both
    // families' models switched off on the stand, and the rifle tab open.
    SetSkin();
    if (PlayerShopManager* stand = Stand()) {
        stand->SetPistolActive(false);
        stand->SetRifleActive(false);
    }
    RaiseTab(BarType::Rifle);
}

// --- contents ------------------------------------------------------------------------------

void ShopPanel::SetSkin() {
    const Rifle equipped = Profile().rifleType;
    if (PlayerShopManager* stand = Stand()) stand->ActiveRifle(equipped);
    const RawRifleData& row = RifleFamily::Row(equipped);
    UpdateWeaponInfo(row.Ammo, row.Damage, row.Speed);
    SetText(gunNameTxt, NameOf(equipped));
    SetPicture(gunImg, RewardType::Rifle, ToInt(equipped));
}

void ShopPanel::SetInfo() {
    for (size_t i = 0; i < barItems.size(); ++i)
        if (barItems[i]) barItems[i]->SetInfo(BarType(i));
    SetRifleInfo();
    SetPistolInfo();
}

void ShopPanel::SetRifleInfo() {
    for (const auto& item : rifleItems)
        if (item) item->SetInfo();
}

void ShopPanel::SetPistolInfo() {
    for (const auto& item : pistolItems)
        if (item) item->SetInfo();
}

// Each value shows as a number and as a bar that moves to value / 100 in half a second: a damage
// of 45 fills it to 0.45. The entries of stats and values must stay in the same order.
void ShopPanel::UpdateWeaponInfo(int ammo, int damage, int speed) {
    const std::pair<platform::Ref<platform::Text>*, platform::Ref<platform::Image>*> stats[] = {
        {&ammoText, &ammoFillBar}, {&damageText, &damageFillBar}, {&speedText, &speedFillBar}};
    const int values[] = {ammo, damage, speed};
    for (int i = 0; i < 3; ++i) {
        SetText(*stats[i].first, std::to_string(values[i]));
        if (platform::Image* bar = stats[i].second->Get())
            platform::TweenFillAmount(bar, float(values[i]) / 100.f, 0.5f)
                .SetEase(platform::Ease::OutQuad);
    }
}

void ShopPanel::SetDisiableAllBarItem() {
    for (const auto& item : barItems)
        if (item && item->bgItem) item->bgItem->gameObject()->SetActive(false);
}

void ShopPanel::SetButtons(bool equip, bool unEquip, bool video, bool buyGold) {
    SetOn(btnEquip, equip);
    SetOn(btnUnEquip, unEquip);
    SetOn(btnBuyVideo, video);
    SetOn(btnBuyGold, buyGold);
}

// --- bus events ----------------------------------------------------------------------------

void ShopPanel::SelectTapEventCallback(const SelectTapEvent& e) {
    for (const auto& content : barContents) SetOn(content, false);
    const size_t tab = size_t(e.TapSelectType);
    if (tab < barContents.size()) SetOn(barContents[tab], true);
    // The action buttons act on the current tab's family, so those shown for a weapon of
    // another tab go: the new tab shows none until one of its tiles is tapped (the wing and
    // hat tabs have no tiles).
    if (e.TapSelectType != _tapSelectType) {
        SetButtons(false, false, false, false);
        SetOn(btnDaily, false);
    }
    // Stored last, because the test above needs the former tab.
    _tapSelectType = e.TapSelectType;
}

// Plays the press sound at one of two moments: with soundFirst, before anything else and for each
// weapon; otherwise after the display is updated, and only for a weapon that is neither equipped
// nor owned. Pistols use the first way, rifles the second.
template <class F>
void ShopPanel::OnSelectWeapon(typename F::Kind k, bool soundFirst) {
    if (soundFirst) PlaySound(MusicSoundType::button_press);
    const bool forSale = ShowWeapon<F>(k);
    if (!soundFirst && forSale) PlaySound(MusicSoundType::button_press);
}

template <class F>
bool ShopPanel::ShowWeapon(typename F::Kind k) {
    // The two selection fields have different enum types, so the branch not taken must be
    // discarded at compile time; a plain if would not compile.
    if constexpr (std::is_same_v<F, RifleFamily>)
        _rifleType = k;
    else
        _pistolType = k;
    SetOn(btnDaily, false);
    const typename F::Data& row = F::Row(k);
    UpdateWeaponInfo(row.Ammo, row.Damage, row.Speed);
    SetText(gunNameTxt, NameOf(k));
    SetPicture(gunImg, F::kReward, ToInt(k));

    const PlayerProfiles& p = Profile();
    // The tests run from equipped to owned to the way of getting the weapon. For a gun that is
    // both equipped and owned, testing Owned first would offer to equip what is already in use.
    if (F::Equipped(p) == k) {
        SetButtons(false, true, false, false);
        return false;
    }
    if (F::Owned(p, k)) {
        SetButtons(true, false, false, false);
        return false;
    }
    // One button for each way of getting the weapon: a gold price of 800 shows the buy button with
    // "800" on it. A free weapon goes straight to the equip button, yet still counts as not owned
    // in the result.
    if (row.BuyType == BuyType::Gold) {
        SetButtons(false, false, false, true);
        SetText(goldTxt, std::to_string(row.Gold));
    } else if (row.BuyType == BuyType::Video) {
        SetButtons(false, false, true, false);
    } else if (row.BuyType == BuyType::Free) {
        SetButtons(true, false, false, false);
    } else {
        // Gem and daily weapons have no purchase here. The buttons of the weapon shown before
        // would act on this one (equip it unbought, or buy it at its unused gold price).
        SetButtons(false, false, false, false);
    }
    return true;
}

void ShopPanel::SelectRifleEventCallback(const SelectRifleEvent& e) {
    OnSelectWeapon<RifleFamily>(e.RifleType, false);
}

void ShopPanel::SelectPistolEventCallback(const SelectPistolEvent& e) {
    OnSelectWeapon<PistolFamily>(e.PistolType, true);
}

void ShopPanel::EquipRifleEventCallback(const EquipRifleEvent&) {
    SetRifleInfo();
}

void ShopPanel::EquipPistolEventCallback(const EquipPistolEvent&) {
    SetPistolInfo();
}

void ShopPanel::GoldEventCallback(const GoldEvent& e) {
    GoldCounter::CountTo(goldProfileTxt.Get(), gold, e.Gold, this);
}

// --- buttons -------------------------------------------------------------------------------

void ShopPanel::OnBuyGold() {
    PlayerProfiles& p = Profile();
    const int have = p.Gold;
    PlaySound(MusicSoundType::buyItem);
    // The price comes from the open tab's family; a tab without weapons leaves before any gold is
    // touched.
    int price = 0;
    if (_tapSelectType == BarType::Rifle)
        price = RifleFamily::Row(_rifleType).Gold;
    else if (_tapSelectType == BarType::Pistol)
        price = PistolFamily::Row(_pistolType).Gold;
    else
        return;
    // A balance equal to the price is enough: 500 gold buys a weapon at 500 and leaves 0, while
    // 499 changes nothing and only sets off the gold bar's animation.
    if (have < price) {
        if (UIMainManager* ui = UIMainManager::Instance(); ui && ui->barPanelLeft)
            ui->barPanelLeft->GoldTextAnim();
        return;
    }
    // The gold goes before the reward call, so the save made in there holds the payment and the
    // new weapon together.
    p.ChangeGold(-price);
    if (_tapSelectType == BarType::Rifle)
        OnRewardCompleteRifle();
    else
        OnRewardCompletePistol();
}

void ShopPanel::OnWatchVideo() {
    auto* ads = Korvex::Ads::AdManager::Instance();
    // The video can finish long after this handler has returned, so the callbacks hold a Ref and
    // test it instead of using a bare this, in case the panel is gone by then.
    platform::Ref<ShopPanel> self(this);
    if (ads && _tapSelectType == BarType::Rifle)
        ads->ShowRewardedVideo(
            [self] {
                if (self) self->OnRewardCompleteRifle();
            },
            nullptr, "watch_rifle_skin_shop");
    else if (ads && _tapSelectType == BarType::Pistol)
        ads->ShowRewardedVideo(
            [self] {
                if (self) self->OnRewardCompletePistol();
            },
            nullptr, "watch_pistol_skin_shop");
    PlaySound(MusicSoundType::button_press);
}

template <class F>
void ShopPanel::OnRewardComplete(typename F::Kind k, const char* event) {
    // Ownership is set before OnEquip so that the save made while equipping already includes it.
    F::SetOwned(Profile(), k);
    OnEquip();
    GameManager::Instance()->SavePoint();
    const platform::Sprite picture = RewardSprite(F::kReward, ToInt(k));
    if (UIMainManager* ui = UIMainManager::Instance(); ui && ui->conglatulationPanel)
        ui->conglatulationPanel->SetInfo(picture);
    if (MainMenuPanel* menu = Menu()) {
        if constexpr (std::is_same_v<F, RifleFamily>)
            menu->SetMainWeaponImage(picture);
        else
            menu->SetSubWeaponImage(picture);
    }
    TrackingManager::TrackEvent(event, F::kTypeParam, NameOf(k));
}

// Reached from OnBuyGold and from the rewarded video alike, so the buy_rifle event is sent for
// both.
void ShopPanel::OnRewardCompleteRifle() {
    OnRewardComplete<RifleFamily>(_rifleType, "buy_rifle");
}

void ShopPanel::OnRewardCompletePistol() {
    OnRewardComplete<PistolFamily>(_pistolType, "buy_pistol");
}

namespace {

// The main menu and the HUD show the family's equipped gun.
template <class F>
void ShowEquipped() {
    UIMainManager* ui = UIMainManager::Instance();
    if (!ui) return;
    MainMenuPanel* menu = ui->mainMenuUI.Get();
    IngameMainPanel* hud = ui->ingameMainPanel.Get();
    if constexpr (std::is_same_v<F, RifleFamily>) {
        if (menu) menu->ShowMainGunCurrentlyEquip();
        if (hud) hud->ShowMainGunCurrentlyEquip();
    } else {
        if (menu) menu->ShowSubGunCurrentlyEquip();
        if (hud) hud->ShowSubGunCurrentlyEquip();
    }
}

}  // namespace

template <class F>
void ShopPanel::EquipSelected(typename F::Kind k) {
    // The profile is written before the event is raised and the screens are refreshed: code that
    // reads the equipped gun from the profile in response would otherwise find the old one.
    F::SetEquipped(Profile(), k);
    GameManager::Instance()->SavePoint();
    typename F::EquipEvent e;
    F::Set(e, k);
    EventManager::Instance().Raise(e);
    ShowEquipped<F>();
    SetText(gunNameTxt, NameOf(k));
}

void ShopPanel::OnEquip() {
    SetButtons(false, true, false, false);
    SetOn(btnDaily, false);
    // The mask keeps the index within the four names whatever the tab's value is.
    platform::Log::Info(std::string("tap select:") + kBarNames[size_t(_tapSelectType) & 3]);
    PlaySound(MusicSoundType::shop_equip);
    if (_tapSelectType == BarType::Rifle) {
        EquipSelected<RifleFamily>(_rifleType);
        TrackingManager::TrackEvent("equip_rifle_skin", "rifle_skin_type", NameOf(_rifleType));
    } else if (_tapSelectType == BarType::Pistol) {
        EquipSelected<PistolFamily>(_pistolType);
        TrackingManager::TrackEvent("equip_pistol", "pistol_type", NameOf(_pistolType));
    }
}

// A family has no empty slot: taking a gun off means equipping F::kDefault. The parameter k still
// names the gun taken off, which is what the tracking event reports.
template <class F>
void ShopPanel::UnEquipSelected(typename F::Kind k, const char* event, const char* param) {
    EquipSelected<F>(F::kDefault);
    TrackingManager::TrackEvent(event, param, NameOf(k));
    // The stand shows the default gun now (a pistol's equip event turns it to the rifle, so it
    // is turned back), and the name, stats, picture and buttons follow it as if its tile had
    // been tapped: the buttons never act on a gun the screen no longer shows.
    if constexpr (std::is_same_v<F, PistolFamily>)
        if (PlayerShopManager* stand = Stand()) stand->ActivePistol(F::kDefault);
    // ShowWeapon finds the default gun equipped, so the button on show stays unequip; pressing it
    // again just equips the default once more.
    ShowWeapon<F>(F::kDefault);
}

void ShopPanel::OnUnEquip() {
    if (_tapSelectType == BarType::Pistol) {
        UnEquipSelected<PistolFamily>(_pistolType, "unequip_skin", "skin_type");
    } else if (_tapSelectType == BarType::Rifle) {
        UnEquipSelected<RifleFamily>(_rifleType, "unequip_rifle", "rifle_skin_type");
    } else {
        SetButtons(true, false, false, false);
        SetOn(btnDaily, false);
    }
    PlaySound(MusicSoundType::button_press);
}

void ShopPanel::OnClose() {
    PlaySound(MusicSoundType::button_close);
    Hide();
    Korvex::Ads::RequestInterstitial("shop_panel");
    // The gold bar is a screen of its own, so hiding the shop does not take it along.
    if (UIMainManager* ui = UIMainManager::Instance(); ui && ui->barPanelLeft)
        ui->barPanelLeft->Hide();
}

}  // namespace game
