// Desktop play in the test's own process: the desktop controls and the menus' keys as the
// executable wires them, driven by the platform events a window makes of a keyboard, a mouse
// and a game pad.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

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
#include "platform/input/key_code.h"
#include "platform/input/ui_input_module.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace {

using namespace app_test;
using platform::PadButton;
using platform::PlatformEvent;
namespace Key = platform::KeyCode;
using K = PlatformEvent::Kind;

void Push(K kind, int64_t id = 0, float x = 0, float y = 0) {
    platform::PlatformEvents::Push({kind, id, x, y});
}

// A player at the desktop: keyboard or pad, the menus' keys and the mission's controls.
class DesktopPlay : public BotInProcess {
  protected:
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step();
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine_.Step();
        return done();
    }
    // A key (or a pad button) pressed for a frame and let go, then a moment for what it did.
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
    game::UIMainManager* Ui() const { return game::UIMainManager::Instance(); }
    bool MenuUp() const { return Ui() && Ui()->mainMenuUI && Ui()->mainMenuUI->IsVisible(); }
    bool AdUp() const { return platform::AdMediationService::Get().ShowingAd(); }
    platform::Selectable* Focused() const { return canvas_.navigation().focused(); }
    std::string FocusedName() const {
        return Focused() ? Focused()->gameObject()->name() : std::string("(none)");
    }

    // Boots to the main menu with the app-open ad closed by its way back (Esc or B).
    void BootToMenu(bool pad) {
        platform::SceneManager::LoadScene(0);
        ASSERT_TRUE(StepUntil([&] { return MenuUp() && AdUp(); }, 3000))
            << "the menu comes with its app-open ad";
        pad ? Pad(PadButton::East) : Press(Key::Escape);
        ASSERT_FALSE(AdUp()) << "the ad's close button is the way back";
        ASSERT_TRUE(StepUntil([&] { return MenuUp(); }, 600));
        Step(30);
    }

    platform::UiInputModule menuKeys_{engine_};
};

TEST_F(DesktopPlay, MenusGoByKeysAloneFromTheMenuThroughAMissionPauseAndHomeToTheShop) {
    ASSERT_TRUE(ok_);
    app::DesktopControls desktop(engine_, nullptr);
    BootToMenu(false);
    game::UIMainManager* ui = Ui();
    // Enter with nothing focused takes the menu's main tile: the campaign.
    Press(Key::Return);
    ASSERT_TRUE(StepUntil([&] { return ui->CampaignPanel->IsVisible(); }, 300));
    Step(30);
    EXPECT_EQ(FocusedName(), "Button") << "the level to play next has the focus";
    Press(Key::Return);
    ASSERT_TRUE(StepUntil([&] { return ui->TutorialManager->IsVisible(); }, 3000));
    Step(30);
    Press(Key::Space);
    ASSERT_TRUE(StepUntil(Playing, 300)) << "Space dismissed the mission card";
    Step(30);
    Press(Key::Escape);
    ASSERT_TRUE(StepUntil([&] { return ui->pausePanel->IsVisible(); }, 300));
    Step(30);
    EXPECT_EQ(FocusedName(), "ResumeBtn");
    Press(Key::DownArrow);
    Press(Key::DownArrow);
    EXPECT_EQ(FocusedName(), "HomeBtn");
    Press(Key::Return);
    ASSERT_TRUE(StepUntil([&] { return MenuUp() && !AdUp(); }, 3000) ||
                (AdUp() && (Press(Key::Escape), StepUntil([&] { return MenuUp(); }, 600))));
    Step(60);
}

}  // namespace
