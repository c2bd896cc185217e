// Desktop play in the test's own process: the desktop controls and the menus' keys as the
// executable wires them, driven by the platform events a window makes of a keyboard, a mouse
// and a game pad.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ads/ad_manager.h"
#include "app/desktop_controls.h"
#include "game/player/first_person_controller.h"
#include "game/player/play_tally.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/weapon.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/comming_soon_panel.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/controls_panel.h"
#include "game/screens/game_item_ui.h"
#include "game/screens/lose_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/setting_panel.h"
#include "game/screens/shop_panel.h"
#include "game/screens/win_panel.h"
#include "in_process_fixture.h"
#include "platform/canvas/button.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/test_driver.h"
#include "platform/input/ui_input_module.h"
#include "platform/render/key_code.h"
#include "platform/services/ad_mediation_service.h"

namespace {

using namespace app_test;
using platform::MouseButton;
using platform::PadButton;
using platform::PlatformEvent;
namespace Key = platform::KeyCode;
using K = PlatformEvent::Kind;

void Push(K kind, int64_t id = 0, float x = 0, float y = 0) {
    platform::PlatformEvents::Push({kind, id, x, y});
}

game::PlayerController* Player() {
    return game::GameController::Instance()->playerController();
}

game::WeaponType InHand() {
    const game::Weapon* w = Player()->vFPSWeaponManager->weaponInfo.Get();
    return w ? w->_weaponType : game::WeaponType::KnifeBase;
}

// A player at the desktop with the menus' keys; the keyboard or a pad, as the test asks.
class DesktopPlay : public BotInProcess {
  protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step();
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine_.Step();
        return done();
    }
    // A key or pad button pressed for a frame and let go, then a moment for what it did.
    void Press(int64_t key) {
        Push(K::KeyDown, key);
        Step();
        Push(K::KeyUp, key);
        Step(20);
    }
    void Pad(PadButton b) {
        Push(K::PadButtonDown, int64_t(b));
        Step();
        Push(K::PadButtonUp, int64_t(b));
        Step(20);
    }
    // The menus' three commands on the device in use.
    void Submit() { pad_ ? Pad(PadButton::South) : Press(Key::Return); }
    void Back() { pad_ ? Pad(PadButton::East) : Press(Key::Escape); }
    void Down() { pad_ ? Pad(PadButton::DpadDown) : Press(Key::DownArrow); }

    game::UIMainManager* Ui() const { return game::UIMainManager::Instance(); }
    bool MenuUp() const { return Ui() && Ui()->mainMenuUI && Ui()->mainMenuUI->IsVisible(); }
    bool AdUp() const { return platform::AdMediationService::Get().ShowingAd() != nullptr; }
    std::string Focused() const {
        const platform::Selectable* s = canvas_.navigation().focused();
        return s ? s->gameObject()->name() : "(none)";
    }
    // Steps until `done`, closing every ad on the way with its way back, as a player does.
    bool StepClosingAds(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !(done() && !AdUp()); ++i) {
            if (AdUp()) Back();
            Step();
        }
        return done() && !AdUp();
    }

    // Boots to the main menu; the app-open ad is closed by its way back.
    void BootToMenu() {
        platform::SceneManager::LoadScene(0);
        ASSERT_TRUE(StepUntil([&] { return MenuUp() && AdUp(); }, 3000))
            << "the menu comes with its app-open ad";
        Back();
        ASSERT_FALSE(AdUp()) << "the ad's close button is its way back";
        ASSERT_TRUE(StepClosingAds([&] { return MenuUp(); }, 600));
        Step(30);
    }
    // From the menu into the first mission by the menus' keys, with the card dismissed.
    void IntoTheFirstMission() {
        Submit();  // nothing focused yet: the menu's main tile, the campaign
        ASSERT_TRUE(StepUntil([&] { return Ui()->CampaignPanel->IsVisible(); }, 300));
        Step(30);
        EXPECT_EQ(Focused(), "Button") << "the level to play next has the focus";
        Submit();
        ASSERT_TRUE(StepClosingAds([&] { return Ui()->TutorialManager->IsVisible(); }, 3000));
        Step(30);
        EXPECT_EQ(Focused(), "GotitBtn");
        Submit();
        ASSERT_TRUE(StepUntil(Playing, 300)) << "the card dismissed";
        Step(10);
    }

    platform::UiInputModule menuKeys_{engine_};
    bool pad_ = false;
};

class MenusByOneDevice : public DesktopPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(MenusByOneDevice, FromTheMenuThroughAMissionPauseAndHomeToTheShopAndBack) {
    ASSERT_TRUE(ok_);
    pad_ = GetParam();
    app::DesktopControls desktop(engine_, nullptr);
    BootToMenu();
    IntoTheFirstMission();
    pad_ ? Pad(PadButton::Start) : Press(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return Ui()->pausePanel->IsVisible(); }, 300));
    Step(30);
    EXPECT_EQ(Focused(), "ResumeBtn");
    Down();
    Down();
    EXPECT_EQ(Focused(), "HomeBtn");
    Submit();
    ASSERT_TRUE(StepClosingAds([&] { return MenuUp(); }, 3000));
    Step(30);
    // Down the right column to the shop; the pad's stick moves the focus like its d-pad.
    EXPECT_EQ(Focused(), "GameItem0") << "back on the menu's main tile";
    Down();
    if (pad_) {
        Push(K::PadAxis, int64_t(platform::PadAxis::LeftY), 1.f);
        Step(5);
        Push(K::PadAxis, int64_t(platform::PadAxis::LeftY), 0.f);
        Step(5);
    } else {
        Down();
    }
    Down();
    ASSERT_EQ(Focused(), "ShopBtn");
    Submit();
    ASSERT_TRUE(StepUntil([&] { return Ui()->ShopPanel->IsVisible(); }, 300));
    Step(30);
    EXPECT_EQ(Focused(), "TabRIFLE") << "the open tab";
    Back();
    ASSERT_TRUE(StepClosingAds([&] { return !Ui()->ShopPanel->IsVisible() && MenuUp(); }, 300));
}

INSTANTIATE_TEST_SUITE_P(KeyboardOrPad, MenusByOneDevice, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pad" : "Keyboard"; });

TEST_F(DesktopPlay, EscClosesEveryScreenThatHasAWayBack) {
    ASSERT_TRUE(ok_);
    BootToMenu();
    game::UIMainManager* ui = Ui();
    struct Screen {
        const char* name;
        std::function<void()> open;
        std::function<bool()> visible;
    };
    const Screen screens[] = {
        {"campaign", [&] { ui->mainMenuUI->gameItemUis[0]->OnClick(); },
         [&] { return ui->CampaignPanel->IsVisible(); }},
        {"shop", [&] { ui->mainMenuUI->OnShop(); }, [&] { return ui->ShopPanel->IsVisible(); }},
        {"settings", [&] { ui->SettingPanel->SetInfor(); },
         [&] { return ui->SettingPanel->IsVisible(); }},
        {"controls", [&] { ui->controlsPanel->SetInfo(); },
         [&] { return ui->controlsPanel->IsVisible(); }},
        {"rate us", [&] { ui->rateUsPanel->SetInfo(); },
         [&] { return ui->rateUsPanel->IsVisible(); }},
        {"coming soon", [&] { ui->CommingSoonPanel->Show(); },
         [&] { return ui->CommingSoonPanel->IsVisible(); }},
        {"congratulations", [&] { ui->conglatulationPanel->Show(); },
         [&] { return ui->conglatulationPanel->IsVisible(); }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        s.open();
        ASSERT_TRUE(StepClosingAds(s.visible, 300));
        Step(40);  // its in-animation
        Press(Key::Escape);
        EXPECT_TRUE(StepClosingAds([&] { return !s.visible(); }, 300));
        EXPECT_TRUE(StepClosingAds([&] { return MenuUp(); }, 300)) << "the menu is back";
        Step(20);
    }
}

TEST_F(DesktopPlay, TheMouseIsCapturedOnlyWhileTheMissionsScreenIsOnTopAndAClickTakesItBack) {
    ASSERT_TRUE(ok_);
    app::DesktopControls desktop(engine_, nullptr);
    BootToMenu();
    EXPECT_FALSE(desktop.mouseCaptured()) << "menus keep the mouse free";
    Submit();
    ASSERT_TRUE(StepUntil([&] { return Ui()->CampaignPanel->IsVisible(); }, 300));
    Step(30);
    Submit();
    ASSERT_TRUE(StepClosingAds([&] { return Ui()->TutorialManager->IsVisible(); }, 3000));
    Step(30);
    EXPECT_FALSE(desktop.mouseCaptured()) << "the mission card is up";
    Press(Key::Escape);
    ASSERT_TRUE(StepUntil(Playing, 300)) << "Esc dismissed the mission card";
    Step(5);
    EXPECT_TRUE(desktop.mouseCaptured());

    // Esc pauses and frees the mouse; resuming takes it again.
    Press(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return Ui()->pausePanel->IsVisible(); }, 300));
    EXPECT_FALSE(desktop.mouseCaptured());
    Step(30);
    Press(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return !Ui()->pausePanel->IsVisible(); }, 300));
    ASSERT_TRUE(StepClosingAds([&] { return desktop.mouseCaptured(); }, 300));

    // The result screens, and an ad.
    struct Over {
        const char* name;
        std::function<void()> show, hide;
    };
    const Over overs[] = {
        {"win", [&] { Ui()->WinPanel->Show(); }, [&] { Ui()->WinPanel->Hide(); }},
        {"lose", [&] { Ui()->LosePanel->Show(); }, [&] { Ui()->LosePanel->Hide(); }},
        {"ad",
         [&] { Korvex::Ads::AdManager::Instance()->ShowInterstitialAds("test", true, nullptr); },
         [&] { platform::AdMediationService::Get().PressClose(); }},
    };
    for (const Over& o : overs) {
        SCOPED_TRACE(o.name);
        o.show();
        EXPECT_TRUE(StepUntil([&] { return !desktop.mouseCaptured(); }, 120));
        Step(30);
        o.hide();
        EXPECT_TRUE(StepUntil([&] { return desktop.mouseCaptured(); }, 120));
    }

    // Focus lost: freed until a click on the view, which does not fire.
    Push(K::FocusLost);
    Step();
    EXPECT_FALSE(desktop.mouseCaptured());
    Push(K::FocusGained);
    Step(10);
    EXPECT_FALSE(desktop.mouseCaptured()) << "coming back is not yet a click";
    const int64_t shots = game::PlayTally::Process().shotsFired;
    Push(K::FingerMove, 0, 640.f, 300.f);  // the free mouse over the view
    Push(K::MouseButtonDown, int64_t(MouseButton::Left));
    Push(K::FingerDown, 0, 640.f, 300.f);
    Step();
    EXPECT_TRUE(desktop.mouseCaptured());
    Step(40);
    Push(K::MouseButtonUp, int64_t(MouseButton::Left));
    Step(5);
    EXPECT_EQ(game::PlayTally::Process().shotsFired, shots) << "the click took the mouse only";
}

TEST_F(DesktopPlay, TheCapturedMouseTurnsTheViewAtItsSpeedFiresAimsAndSwitchesWeapons) {
    ASSERT_TRUE(ok_);
    app::DesktopControls desktop(engine_, nullptr);
    BootToMenu();
    // A scoped rifle in hand, so that the right button has something to aim.
    Profile()->SetUnlockRifle(game::Rifle::AWM);
    Profile()->rifleType = game::Rifle::AWM;
    IntoTheFirstMission();
    ASSERT_TRUE(desktop.mouseCaptured());
    game::FirstPersonController* look = Player()->GetComponent<game::FirstPersonController>();
    ASSERT_NE(look, nullptr);
    game::PlayTally& tally = game::PlayTally::Process();

    // 100 pixels to the right: 10 degrees at the default speed, 20 at twice it.
    auto yaw = [&] { return look->transform()->eulerAngles().y; };
    auto turned = [](float from, float to) { return std::remainder(to - from, 360.f); };
    const double before = tally.lookTurnedDeg;
    float y0 = yaw();
    Push(K::MouseMotion, 0, 100.f, 0.f);
    Step();
    EXPECT_NEAR(turned(y0, yaw()), 10.f, 0.01f);
    Profile()->MouseSensitivity = 200;
    y0 = yaw();
    Push(K::MouseMotion, 0, 100.f, 0.f);
    Push(K::MouseMotion, 0, 0.f, -40.f);  // away from you: up
    Step();
    EXPECT_NEAR(turned(y0, yaw()), 20.f, 0.01f);
    EXPECT_NEAR(look->cameraPitch, -8.f, 0.01f);
    EXPECT_NEAR(tally.lookTurnedDeg - before, 30.0, 0.01);

    // The right button aims through the scope and back; the left one fires while held.
    game::IngameMainPanel* hud = Ui()->ingameMainPanel.Get();
    for (bool zoomed : {true, false}) {
        Push(K::MouseButtonDown, int64_t(MouseButton::Right));
        Step();
        Push(K::MouseButtonUp, int64_t(MouseButton::Right));
        Step(10);
        EXPECT_EQ(hud->crosshairGo->activeSelf(), zoomed);
    }
    const int64_t shots = tally.shotsFired;
    Push(K::MouseButtonDown, int64_t(MouseButton::Left));
    Step(90);
    Push(K::MouseButtonUp, int64_t(MouseButton::Left));
    Step(5);
    EXPECT_GT(tally.shotsFired, shots);

    // The wheel goes round the weapon bar; G throws the grenade and the gun comes back.
    const game::WeaponType gun = InHand();
    Push(K::MouseWheel, 0, 0.f, -1.f);
    Step(10);
    EXPECT_NE(InHand(), gun) << "down: the secondary gun";
    Push(K::MouseWheel, 0, 0.f, 1.f);
    Step(10);
    EXPECT_EQ(InHand(), gun) << "up: the main gun again";
    ASSERT_EQ(Profile()->GrenadeCount, 1);
    Press(Key::G);
    EXPECT_TRUE(StepUntil([&] { return Profile()->GrenadeCount == 0; }, 120)) << "thrown";
    EXPECT_TRUE(StepUntil([&] { return InHand() == gun; }, 120));
}

// Without the menus' keys, the mission's keys have nothing to press on the menu.
TEST_F(BotInProcess, DesktopKeysPressOnlyTheMissionControlsTheyStandFor) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    app::DesktopControls keys(engine_, nullptr);
    auto& ads = platform::AdMediationService::Get();
    auto press = [&](int64_t key) {
        Push(K::KeyDown, key);
        engine_.Step();
        Push(K::KeyUp, key);
        for (int i = 0; i < 20; ++i) engine_.Step();
    };
    // Steps until `done`, closing any ad on the way (the keys do not reach through an ad).
    auto stepUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !(done() && !ads.ShowingAd()); ++i) {
            if (ads.ShowingAd()) ads.PressClose();
            engine_.Step();
        }
        return done() && !ads.ShowingAd();
    };
    game::UIMainManager* ui = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            ui = game::UIMainManager::Instance();
            return ui && ui->mainMenuUI && ui->mainMenuUI->IsVisible();
        },
        3000));

    // In a mission the keys reach their controls. Into level 3 as a player goes: the game
    // tile, then the level's tile.
    for (int i = 0; i < 60; ++i) engine_.Step();
    platform::TestDriver driver(engine_);
    ASSERT_TRUE(driver.PressButton("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/GameItem0"));
    ASSERT_TRUE(stepUntil([&] { return ui->CampaignPanel->IsVisible(); }, 600));
    ui->CampaignPanel->campaignItemUis[2]->OnClick();
    // The tutorial card is dismissed with its button whenever it is up.
    ASSERT_TRUE(stepUntil(
        [&] {
            if (ui->TutorialManager->IsVisible())
                driver.PressButton(
                    "UIMainManager/TutorialManagerCanvas/TutorialManager/Card/GotitBtn");
            return Playing();
        },
        3000));
    for (int i = 0; i < 30; ++i) engine_.Step();
    const game::GameConfig& cfg = game::GameManager::Instance()->gameConfig;
    press(Key::Alpha0 + 2);
    EXPECT_EQ(InHand(), cfg.convertPistolToWeaponType.at(Profile()->pistolType));
    press(Key::Escape);
    ASSERT_TRUE(stepUntil([&] { return ui->pausePanel->IsVisible(); }, 300))
        << "the pause key pauses";

    // Home again, with the mission's screens hidden but built: the mission's keys have nothing
    // to press there (fire sits where the shop button is, pause where the settings are, the
    // look drag's start over the game tiles).
    ui->pausePanel->OnHome();
    ASSERT_TRUE(stepUntil([&] { return ui->mainMenuUI->IsVisible(); }, 3000));
    for (int i = 0; i < 60; ++i) engine_.Step();
    for (int64_t key :
         {int64_t(Key::F), int64_t(Key::Escape), int64_t(Key::P), int64_t(Key::Alpha0 + 1),
          int64_t(Key::Space), int64_t(Key::R), int64_t(Key::G), int64_t(Key::RightArrow)})
        press(key);
    EXPECT_FALSE(ui->ShopPanel->IsVisible());
    EXPECT_FALSE(ui->SettingPanel->IsVisible());
    EXPECT_TRUE(ui->mainMenuUI->IsVisible());
}

}  // namespace

namespace {

TEST_F(DesktopPlay, TheLoseScreenOffersItsButtonsToTheKeys) {
    ASSERT_TRUE(ok_);
    app::DesktopControls desktop(engine_, nullptr);
    BootToMenu();
    Profile()->MaxLevel = 2;
    Submit();
    ASSERT_TRUE(StepUntil([&] { return Ui()->CampaignPanel->IsVisible(); }, 300));
    Step(30);
    Submit();  // the level to play next: 2, a rescue
    ASSERT_TRUE(StepClosingAds([&] { return Ui()->TutorialManager->IsVisible(); }, 3000));
    Step(30);
    Submit();
    ASSERT_TRUE(StepUntil(Playing, 300));
    Player()->vHealthController->SetCurrentHealth(0);
    ASSERT_TRUE(StepUntil([&] { return Ui()->LosePanel->IsVisible(); }, 600));
    Step(40);
    EXPECT_EQ(Focused(), "ReviveBtn");
    Down();
    EXPECT_EQ(Focused(), "NoThanksBtn");
}

}  // namespace
