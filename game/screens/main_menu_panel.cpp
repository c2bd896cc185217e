/*
 * Runs the menu's data and its buttons. SetInfo copies the equipped guns and the gold balance from
 * the player profile into the widgets, then shows the screen two frames later through a coroutine.
 * Between Start and OnDestroy a gold event listener keeps the displayed balance up to date. The
 * button handlers open the shop, settings and coming-soon panels through UIMainManager, so that
 * manager and its panels must exist before a button is pressed.
 */
#include "game/screens/main_menu_panel.h"

#include "ads/ad_manager.h"
#include "core/event_manager.h"
#include "core/game_events.h"
#include "core/wait_utils.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/sound_manager.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/comming_soon_panel.h"
#include "game/screens/game_item_ui.h"
#include "game/screens/gold_counter.h"
#include "game/screens/lose_panel.h"
#include "game/screens/setting_panel.h"
#include "game/screens/shop_panel.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"
#include "game/shop/reward_picture.h"
#include "platform/engine/application.h"
#include "tracking/tracking_manager.h"

namespace game {

using Korvex::Core::Runtime::EventManager::BarType;
using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::SelectTapEvent;
using Korvex::Tracking::TrackingManager;

// The other panels are hidden and the widgets filled first, so the menu appears with its content
// already in place.
void MainMenuPanel::SetInfo() {
    UIMainManager* ui = UIMainManager::Instance();
    ui->WinPanel->Hide();
    ui->LosePanel->Hide();
    ui->barPanelLeft->Hide();
    ShowMainGunCurrentlyEquip();
    ShowSubGunCurrentlyEquip();
    gold = GameManager::Instance()->PlayerProfile()->Gold;
    if (goldTxt) goldTxt->text = std::to_string(gold);
    // The index is the GameType value, so the tiles have to be added in enum order.
    for (size_t i = 0; i < gameItemUis.size(); ++i)
        gameItemUis[i]->SetInfo(static_cast<GameType>(i));
    StartCoroutine(IeShow());
    PlayBgMusic(BGSoundType::Menu);
}

void MainMenuPanel::Start() {
    EventManager::Instance().AddListener<&MainMenuPanel::GoldEventCallback>(this);
}

// Pairs with Start: the listener is registered with this object's pointer, which must not stay in
// the event manager after the object is gone.
void MainMenuPanel::OnDestroy() {
    EventManager::Instance().RemoveListener<&MainMenuPanel::GoldEventCallback>(this);
}

void MainMenuPanel::GoldEventCallback(const Korvex::Core::Runtime::EventManager::GoldEvent& e) {
    // Counts from the value on display to the new balance carried by the event, so the label runs
    // up or down instead of jumping.
    GoldCounter::CountTo(goldTxt.Get(), gold, e.Gold, this);
}

platform::Routine MainMenuPanel::IeShow() {
    // Each wait gives up one frame, so Show runs two frames after SetInfo started the routine.
    co_await Korvex::Core::Runtime::Utils::WaitUtils::WaitForFrame;
    co_await Korvex::Core::Runtime::Utils::WaitUtils::WaitForFrame;
    Show();
}

void MainMenuPanel::ShowMainGunCurrentlyEquip() {
    const PlayerProfiles* profile = GameManager::Instance()->PlayerProfile();
    // MainWeapon is used without a check; BuildMainMenu sets it from the first slot of the left
    // column.
    MainWeapon->sprite = RewardSprite(RewardType::Rifle, ToInt(profile->rifleType));
}

void MainMenuPanel::ShowSubGunCurrentlyEquip() {
    const PlayerProfiles* profile = GameManager::Instance()->PlayerProfile();
    SubWeapon->sprite = RewardSprite(RewardType::Pistol, ToInt(profile->pistolType));
}

void MainMenuPanel::SetMainWeaponImage(const platform::Sprite& sp2) {
    MainWeapon->sprite = sp2;
}

void MainMenuPanel::SetSubWeaponImage(const platform::Sprite& sp2) {
    SubWeapon->sprite = sp2;
}

void MainMenuPanel::HideModel(bool isHide) {
    modelChar->SetActive(isHide);
}

void MainMenuPanel::HideMap(bool isHide) {
    modelMap->SetActive(isHide);
}

void MainMenuPanel::ActiveModel(bool Show) {
    // Either reference may be empty; its half is then skipped.
    if (Player) Player->SetActive(Show);
    if (Camera) Camera->gameObject()->SetActive(Show);
}

void MainMenuPanel::OnShop() {
    PlaySound(MusicSoundType::button_press);
    // The flag is set before SavePoint so that this save already includes it.
    GameManager::Instance()->PlayerProfile()->IsHandShopTutorial = true;
    GameManager::Instance()->SavePoint();
    UIMainManager* ui = UIMainManager::Instance();
    ui->ShopPanel->Show();
    TrackingManager::TrackEvent("shop_click");
    ui->barPanelLeft->Show();
}

void MainMenuPanel::OnMainGunShop() {
    PlaySound(MusicSoundType::button_press);
    TrackingManager::TrackEvent("SHOP_click");
    Korvex::Ads::RequestInterstitial("shop_panel");
    UIMainManager* ui = UIMainManager::Instance();
    ui->ShopPanel->Show();
    // The shop is shown first, then the event names the Rifle section, then SetSkin runs.
    // OnSecondaryGunShop keeps the same order with Pistol.
    SelectTapEvent e;
    e.TapSelectType = BarType::Rifle;
    EventManager::Instance().Raise(e);
    ui->ShopPanel->SetSkin();
    ui->barPanelLeft->Show();
}

void MainMenuPanel::OnSecondaryGunShop() {
    PlaySound(MusicSoundType::button_press);
    UIMainManager* ui = UIMainManager::Instance();
    ui->ShopPanel->Show();
    SelectTapEvent e;
    e.TapSelectType = BarType::Pistol;
    EventManager::Instance().Raise(e);
    ui->ShopPanel->SetSkin();
    ui->barPanelLeft->Show();
}

void MainMenuPanel::OnKnifeShop() {
    // There is no knife section to open, so a notice is shown with a delay of 3 seconds.
    UIMainManager::Instance()->CommingSoonPanel->ShowAndHideAfterDelay(3.f);
    PlaySound(MusicSoundType::button_press);
}

void MainMenuPanel::OnGrenadeShop() {
    UIMainManager::Instance()->CommingSoonPanel->ShowAndHideAfterDelay(3.f);
    PlaySound(MusicSoundType::button_press);
}

void MainMenuPanel::OnSetting() {
    PlaySound(MusicSoundType::button_press);
    TrackingManager::TrackEvent("setting_click");
    Korvex::Ads::RequestInterstitial("setting_panel");
    UIMainManager::Instance()->SettingPanel->SetInfor();
}

void MainMenuPanel::OnQuit() {
    PlaySound(MusicSoundType::button_close);
    platform::Application::Quit();
}

}  // namespace game
