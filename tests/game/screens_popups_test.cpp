/*
 * Tests the panels that lie over the menu or a mission, together with the joystick switches that
 * go with them. Several of these panels stop or restart game time, so the tests read the time
 * scale right after a call and again once the driver has stepped through the animation; the driver
 * goes on stepping frames while the scale is 0. Some steps press a button by its scene path,
 * others call the panel's method directly to test its effect alone. The time scale and the offline
 * switch are changed on the way, and TearDown puts both back.
 */
#include <map>
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/desktop_bindings.h"
#include "game/screens/controls_panel.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/setting_panel.h"
#include "game/screens/tutorial_manager.h"
#include "platform/canvas/slider.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/render/renderer.h"
#include "screens_fixture.h"

namespace {

using game::GameController;
using game::GameManager;
using game::GameState;
using game::ModeType;
using platform::Time;
using screens_test::ScreensFixture;

class PopupTest : public ScreensFixture {
  protected:
    // GoogleTest runs this even when an ASSERT ends the test early. The time scale is static, so a
    // test that stopped with it at 0 would otherwise leave the next one with frozen time.
    void TearDown() override {
        driver_.SetOffline(false);
        Time::SetTimeScale(1.f);
    }
    // Starts level 1 without going through the campaign list. BootScreens has to come first,
    // because the controller is used without a null check; on return the mission is in the InGame
    // state.
    void PlayFirstLevel() {
        GameController* gc = GameController::Instance();
        gc->CampaignItemLevelSelected = 1;
        gc->LoadLevel();
        ASSERT_TRUE(driver_.StepUntil([gc] { return gc->GetGameState() == GameState::InGame; }));
    }
};

TEST_F(PopupTest, PauseStopsTimeAfterItsAnimationRestartClearsItAndPausingAgainPauses) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    PlayFirstLevel();
    game::PausePanel* pause = ui->pausePanel.Get();

    pause->SetInfo();
    EXPECT_EQ(Time::timeScale(), 1.f);  // time runs until the card is in
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(pause->isPause);
    EXPECT_EQ(Time::timeScale(), 0.f);

    // Called while time is stopped. The flag, the time scale and the loading progress are all
    // checked before another frame runs, so the restart has to reset them within the call.
    pause->OnRestart();
    EXPECT_FALSE(pause->isPause);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(ui->loadingBgPanel->currentProgress, 0.f);
    driver_.StepSeconds(0.6f);
    EXPECT_FALSE(pause->IsVisible());

    // The second pause shows that the restart left nothing behind that would keep the panel from
    // stopping time again.
    pause->SetInfo();
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(pause->isPause);
    EXPECT_EQ(Time::timeScale(), 0.f);

    pause->OnResume();
    EXPECT_FALSE(pause->isPause);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(PopupTest, PauseThenHomeLeavesTimeRunningAndTheMenuModelsAndMusicBack) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    PlayFirstLevel();
    game::SoundManager* sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Sets up what Home has to undo: the background music muted and both menu models hidden.
    // Without these steps the checks at the end could pass with Home doing nothing.
    sound->MuteBGSound();
    ui->mainMenuUI->HideModel(false);
    ui->mainMenuUI->HideMap(false);
    game::PausePanel* pause = ui->pausePanel.Get();
    pause->SetInfo();
    driver_.StepSeconds(0.6f);
    // An ASSERT, because the time scale of 1 checked after Home means something only if it was 0
    // before.
    ASSERT_EQ(Time::timeScale(), 0.f);

    // The press comes while the time scale is 0, so the button has to work without game time.
    ASSERT_TRUE(driver_.PressButton("UIMainManager/PausePanelCanvas/PausePanel/Card/HomeBtn"));
    EXPECT_FALSE(pause->isPause);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(GameController::Instance()->GetGameState(), GameState::PreGame);
    EXPECT_TRUE(ui->mainMenuUI->modelChar->activeSelf());
    EXPECT_TRUE(ui->mainMenuUI->modelMap->activeSelf());
    EXPECT_EQ(sound->stateBG, 0);
}

TEST_F(PopupTest, TutorialStopsTimeOneSecondInAndGotItStartsTheMission) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::TutorialManager* tutorial = ui->TutorialManager.Get();
    struct Case {
        ModeType mode;
        platform::GameObject* card;
    };
    const Case cases[] = {{ModeType::C4, tutorial->tutorialC4.Get()},
                          {ModeType::Hostage, tutorial->tutorialHostage.Get()},
                          {ModeType::DeathMatch, tutorial->tutorialDeathMatch.Get()}};
    // The cases run in turn on one tutorial manager, so each must end with time running and its
    // card hidden or the next one fails.
    for (const Case& c : cases) {
        tutorial->SetInfor(c.mode);
        // Brackets the one-second delay: at 0.9 s time still runs and the card is hidden, at 1.1 s
        // time stands still and the card is shown.
        driver_.StepSeconds(0.9f);
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_FALSE(c.card->activeSelf());
        driver_.StepSeconds(0.2f);
        EXPECT_EQ(Time::timeScale(), 0.f);
        EXPECT_TRUE(c.card->activeSelf());
        // Counts over all three cards, so a card left over from the case before, or a second one
        // shown by mistake, is caught.
        int shown = 0;
        for (const auto* card : {tutorial->tutorialC4.Get(), tutorial->tutorialHostage.Get(),
                                 tutorial->tutorialDeathMatch.Get()})
            shown += card->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        driver_.StepSeconds(0.5f);  // the card animates in while time stands still
        EXPECT_TRUE(tutorial->IsVisible());

        // Everything that starts the mission is checked right after the press; only the panel
        // itself needs the following half second to disappear.
        ASSERT_TRUE(driver_.PressButton(
            "UIMainManager/TutorialManagerCanvas/TutorialManager/Card/GotitBtn"));
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_FALSE(c.card->activeSelf());
        EXPECT_TRUE(ui->joystickMove->activeSelf());
        EXPECT_TRUE(ui->joystickLook->activeSelf());
        EXPECT_TRUE(ui->ingameMainPanel->IsVisible());
        driver_.StepSeconds(0.5f);
        EXPECT_FALSE(tutorial->IsVisible());
        // Switches the sticks off again, so that in the next case it is the Got it button that
        // must turn them on.
        ui->JoyStick(false);
    }

    // A mode with no card of its own. Two seconds is well past the delay, so time still running
    // shows that nothing was scheduled that would stop the game with no card to dismiss.
    tutorial->SetInfor(static_cast<ModeType>(7));
    driver_.StepSeconds(2.f);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(tutorial->IsVisible());
}

TEST_F(PopupTest, NetworkScreenFollowsReachabilityAndComesBackAfterATapWhileOffline) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::NetworkErrorPanel* net = ui->networkErrorPanel.Get();
    ASSERT_FALSE(net->IsVisible());

    driver_.SetOffline(true);
    // The panel watches reachability from frame to frame; two frames are enough for it to notice
    // the change.
    driver_.Step(2);
    EXPECT_TRUE(net->IsVisible());
    driver_.StepSeconds(0.5f);
    EXPECT_TRUE(net->IsActive());

    // IsVisible turns false in the call itself, while IsActive stays true until the out-animation
    // ends. The wait below is for the second of the two, with a limit of 120 frames.
    net->OnTap();
    EXPECT_FALSE(net->IsVisible());
    // Hidden until the out-animation's finish event; the next frame's check shows it again.
    ASSERT_TRUE(driver_.StepUntil([net] { return !net->IsActive(); }, 120));
    EXPECT_FALSE(net->IsVisible());
    driver_.Step(1);
    EXPECT_TRUE(net->IsVisible());

    // Coming back online hides the screen without a tap.
    driver_.SetOffline(false);
    driver_.Step(2);
    EXPECT_FALSE(net->IsVisible());
}

TEST_F(PopupTest, NetworkScreenNeverShowsWhenTheCheckIsOff) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    // Changed after the boot, so the panel has to look at the setting while it runs and not only
    // when it starts.
    GameManager::Instance()->gameConfig.checkInternet = false;
    driver_.SetOffline(true);
    driver_.StepSeconds(2.f);
    EXPECT_FALSE(ui->networkErrorPanel->IsVisible());
    // Checked as well as IsVisible, because a panel can be active while it is no longer visible.
    EXPECT_FALSE(ui->networkErrorPanel->IsActive());
}

TEST_F(PopupTest, SettingsTogglesShowTheStateTheyFlipped) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::SettingPanel* s = ui->SettingPanel.Get();
    ASSERT_TRUE(driver_.PressButton("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/SettingBtn"));
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(s->IsVisible());
    // Each toggle starts switched on, so the first change shows "close". The sound is flipped
    // twice to prove that "check" comes back as well.
    s->ChangeSound();
    EXPECT_EQ(s->i_sound->sprite.icon, "close");
    s->ChangeSound();
    EXPECT_EQ(s->i_sound->sprite.icon, "check");
    s->ChangeMusic();
    EXPECT_EQ(s->i_music->sprite.icon, "close");
    s->ChangeVibra();
    EXPECT_EQ(s->i_vibra->sprite.icon, "close");
    s->Close();
    driver_.StepSeconds(0.6f);
    EXPECT_FALSE(s->IsVisible());
}

TEST_F(PopupTest, TheMouseLookSpeedIsSetOnItsSliderAndSavedWhenTheSettingsClose) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::SettingPanel* s = ui->SettingPanel.Get();
    game::PlayerProfiles* profile = GameManager::Instance()->PlayerProfile();
    s->SetInfor();
    driver_.StepSeconds(0.6f);
    ASSERT_TRUE(s->mouseSensitivity);
    EXPECT_FLOAT_EQ(s->mouseSensitivity->value(), 100.f) << "the default";
    // A finger at three quarters of the track: the profile has it at once.
    platform::RectTransform* track = s->mouseSensitivity->GetComponent<platform::RectTransform>();
    glm::vec3 c[4];
    track->GetWorldCorners(c);
    // Corner 0 is the bottom left and corner 2 the top right. The point is 75 % along the width
    // and halfway up, with y turned over because canvas y grows upwards and window y downwards;
    // 1080 is the screen height set by the fixture.
    const float x = c[0].x + (c[2].x - c[0].x) * 0.75f, y = 1080.f - (c[0].y + c[2].y) * 0.5f;
    driver_.FingerDown(1, x, y);
    driver_.Step();
    driver_.FingerUp(1, x, y);
    driver_.Step();
    const int chosen = profile->MouseSensitivity;
    // The slider runs from 25 to 300, a span of 275, so three quarters along is 25 + 206.25 =
    // 231.25. The tolerance of 2 leaves room for rounding and accepts 230 to 233.
    EXPECT_NEAR(chosen, 25 + 0.75 * 275, 2);
    EXPECT_EQ(s->mouseSensitivityTxt->text, std::to_string(chosen) + " %");
    // The fallback of 100 is far from the chosen value, so this holds whether the key is missing
    // or still has the default.
    EXPECT_NE(platform::PlayerPrefs::GetInt("mouse_sensitivity", 100), chosen)
        << "not saved while the screen is open";
    // Closing is the save point, and the stored value is read back without stepping a frame.
    s->Close();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("mouse_sensitivity"), chosen);
    // A stored value outside the range is brought back into it.
    platform::PlayerPrefs::SetInt("mouse_sensitivity", 5000);
    // A new profile object reads the stored 5000 and must hold the maximum of 300; the log line
    // tells that the value was out of range.
    EXPECT_EQ(game::PlayerProfiles().MouseSensitivity, game::PlayerProfiles::kMouseSensitivityMax);
    EXPECT_TRUE(driver_.LogContains("outside 25 ... 300"));
}

TEST_F(PopupTest, TheControlsScreenListsTheBindingsAsTheyAreBoundAndGoesBackToTheSettings) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    std::map<std::string, game::ControlsPanel::Row> rows;
    // Keyed by label, so the checks below do not depend on the order in which the screen lists its
    // rows.
    for (const auto& r : game::ControlsPanel::Rows()) rows[r.label] = r;
    // Ties the screen to the binding table: a binding added there without a row on the screen
    // fails here under its label.
    for (const auto& b : game::DesktopBindings())
        EXPECT_TRUE(rows.count(std::string(b.label))) << b.label;
    // The texts are compared exactly, including the order of the keys. An empty string means that
    // the device has nothing bound to the action.
    struct Want {
        const char* label;
        const char *keyboard, *mouse, *pad;
    };
    // Moving, looking, jumping and firing come with the Gameplay map's bindings.
    const Want wants[] = {
        {"Move", "W A S D", "", "Left stick, D-pad"},
        {"Look", "\u2191 \u2190 \u2193 \u2192", "Move the mouse", "Right stick"},
        {"Fire", "Ctrl, F", "Left button", "RT"},
        {"Jump", "Space", "", "A"},
        {"Aim (scoped guns)", "E, Q", "Right button", "LB"},
        {"Pick a weapon", "1, 2, 3, 4", "", ""},
        {"Pause", "Esc, P", "", "Start"},
        {"Menus: choose", "\u2191 \u2190 \u2193 \u2192, Tab", "", "D-pad, Left stick"},
        {"Menus: press", "Enter, Space", "", "A"},
        {"Menus: back", "Esc", "", "B"},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.label);
        // Must come before the lookup, since operator[] on a map inserts an empty row for a label
        // that is missing.
        ASSERT_TRUE(rows.count(w.label));
        const auto& r = rows[w.label];
        EXPECT_EQ(r.keyboard, w.keyboard);
        EXPECT_EQ(r.mouse, w.mouse);
        EXPECT_EQ(r.pad, w.pad);
    }
    ui->SettingPanel->SetInfor();
    driver_.StepSeconds(0.6f);
    ASSERT_TRUE(driver_.PressButton("UIMainManager/SettingPanelCanvas/SettingPanel/Card/Controls"));
    driver_.StepSeconds(0.6f);
    EXPECT_TRUE(ui->controlsPanel->IsVisible());
    ASSERT_TRUE(driver_.PressButton("UIMainManager/ControlsPanelCanvas/ControlsPanel/BackBtn"));
    driver_.StepSeconds(0.6f);
    EXPECT_FALSE(ui->controlsPanel->IsVisible());
    // The settings have to be visible once the controls screen is gone, so Back returns one screen
    // and not to the menu.
    EXPECT_TRUE(ui->SettingPanel->IsVisible());
}

// The graphics row steps Auto, High, Medium, Low and back on each tap, saves the choice at once
// and the renderer follows it; Auto gives the menus the full resolution and a mission a floor
// of 0.6.
TEST_F(PopupTest, GraphicsChoiceStepsThroughItsValuesIsSavedAndTheRendererFollows) {
    ASSERT_TRUE(ok_);
    platform::Renderer renderer;  // the null renderer keeps what it is told
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::SettingPanel* s = ui->SettingPanel.Get();
    ASSERT_TRUE(driver_.PressButton("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/SettingBtn"));
    driver_.StepSeconds(0.6f);
    EXPECT_EQ(s->t_renderQuality->text, "AUTO");
    EXPECT_TRUE(renderer.IsAutomaticRenderScale());
    EXPECT_FLOAT_EQ(renderer.dynamicResolution().floor(), platform::Renderer::kMinRenderScale);

    struct Step {
        const char* shown;
        bool automatic;
        float scale;
    };
    // What each press in turn must lead to, starting from Auto; the fourth press closes the
    // circle.
    const Step steps[] = {
        {"HIGH", false, 1.f}, {"MEDIUM", false, 0.75f}, {"LOW", false, 0.5f}, {"AUTO", true, 1.f}};
    const char* choice = "UIMainManager/SettingPanelCanvas/SettingPanel/Card/Graphics/Choice";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(steps[i].shown);
        ASSERT_TRUE(driver_.PressButton(choice));
        driver_.Step();
        EXPECT_EQ(s->t_renderQuality->text, steps[i].shown);
        // The stored number is the position in the cycle: High 1, Medium 2, Low 3, and after the
        // fourth press 4 % 4 = 0 for Auto. The fallback of -1 keeps a missing key from passing as
        // Auto.
        EXPECT_EQ(platform::PlayerPrefs::GetInt("render_quality", -1), (i + 1) % 4);
        EXPECT_EQ(renderer.IsAutomaticRenderScale(), steps[i].automatic);
        EXPECT_FLOAT_EQ(renderer.renderScale(), steps[i].scale);
    }
    s->Close();
    driver_.StepSeconds(0.6f);
    // The presses above ended on Auto, so the mission starts with automatic scaling and must bring
    // its own floor with it.
    PlayFirstLevel();
    driver_.Step();
    EXPECT_TRUE(renderer.IsAutomaticRenderScale());
    EXPECT_FLOAT_EQ(renderer.dynamicResolution().floor(), 0.6f);
}

TEST_F(PopupTest, LoadingBackgroundFillsInAboutASecondAndResetKeepsThePictureWhenThereAreNone) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::LoadingBgPanel* loading = ui->loadingBgPanel.Get();
    loading->ResetProgress();
    loading->Show();
    driver_.StepSeconds(0.5f);
    // Half a second in, the bar must be about half full; the range of 0.4 to 0.6 allows for the
    // frame steps.
    EXPECT_GT(loading->currentProgress, 0.4f);
    EXPECT_LT(loading->currentProgress, 0.6f);
    driver_.StepSeconds(0.6f);
    // At 1.1 s in total the progress must be exactly 1, so it has to stop at full and not run on
    // past it. The image's fill has to agree with the number.
    EXPECT_FLOAT_EQ(loading->currentProgress, 1.f);
    EXPECT_FLOAT_EQ(loading->loadingImage->fillAmount(), 1.f);

    // With no pictures to choose from, a reset must still clear the progress and leave the image
    // alone. The heart is put there first so that a change would be noticed.
    loading->backgroundSprites.clear();
    loading->backgroundImage->sprite = platform::Sprite::Icon("heart");
    loading->ResetProgress();
    EXPECT_EQ(loading->currentProgress, 0.f);
    EXPECT_EQ(loading->backgroundImage->sprite.icon, "heart");
}

TEST_F(PopupTest, RatingCloseLightsFourStarsAndHidesOnRealTime) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    game::RateUsPanel* rate = ui->rateUsPanel.Get();
    rate->SetInfo();
    driver_.StepSeconds(0.6f);
    // With game time stopped, a hide that waited on scaled time would never come, so the panel has
    // to count real time.
    Time::SetTimeScale(0.f);
    rate->Close();
    int lit = 0;
    for (const auto& s : rate->star) lit += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 4);
    driver_.StepSeconds(0.6f);
    EXPECT_FALSE(rate->IsVisible());
}

TEST_F(PopupTest, JoystickSwitchesOfTheWinTheLoseCameraAndTheMission) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootScreens();
    ASSERT_NE(ui, nullptr);
    int recentred = 0;
    // Counts how often the move stick is asked to return to its centre.
    ui->resetJoystickMove = [&recentred] { ++recentred; };
    // The last field is the running total since the start of the test, not the count for one call:
    // it goes 0, 1, 1, 2, 2, because only the win and the lose camera recentre the stick. The
    // order of the cases therefore matters.
    struct Case {
        void (game::UIMainManager::*call)();
        bool move, look;
        int recentred;
    };
    const Case cases[] = {{&game::UIMainManager::SetStartGame, true, true, 0},
                          {&game::UIMainManager::SetWin, false, false, 1},
                          {&game::UIMainManager::SetStartGame, true, true, 1},
                          {&game::UIMainManager::SetLoseCameraDetected, false, true, 2},
                          {&game::UIMainManager::SetDisiableJoystick, false, false, 2}};
    for (const Case& c : cases) {
        (ui->*c.call)();
        EXPECT_EQ(ui->joystickMove->activeSelf(), c.move);
        EXPECT_EQ(ui->joystickLook->activeSelf(), c.look);
        EXPECT_EQ(recentred, c.recentred);
    }
    // The callback holds a reference to a local variable, so it is taken away before that variable
    // goes out of scope.
    ui->resetJoystickMove = nullptr;

    // The stick the movement code reads: registered while on, following a finger dragged on it.
    EXPECT_EQ(platform::OnScreenJoystick::Find("Move"), nullptr);
    // The last case switched both sticks off, which is why none was registered just before;
    // switching them on has to register the move stick within a frame.
    ui->SetStartGame();
    driver_.Step();
    ASSERT_NE(platform::OnScreenJoystick::Find("Move"), nullptr);
    glm::vec3 c[4];
    ui->joystickMove->GetComponent<platform::RectTransform>()->GetWorldCorners(c);
    const glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
    const float y = 1080.f - centre.y;
    ui->mainMenuUI->Hide();  // in a mission nothing lies over the stick
    driver_.StepSeconds(0.5f);
    CloseAds();
    // The finger goes down at the centre, where the stick reads zero, and is then dragged 200
    // pixels to the right, which must give nearly full deflection. Lifting it has to bring the
    // axis back to exactly 0, or the player would keep walking.
    driver_.FingerDown(3, centre.x, y);
    driver_.Step();
    driver_.FingerMove(3, centre.x + 200.f, y);
    driver_.Step(2);
    EXPECT_GT(platform::OnScreenJoystick::Horizontal("Move"), 0.9f);
    driver_.FingerUp(3, centre.x + 200.f, y);
    driver_.Step(2);
    EXPECT_EQ(platform::OnScreenJoystick::Horizontal("Move"), 0.f);
}

}  // namespace
