/*
 * Walks the running game through its screens in one scripted session, saving a named picture at
 * each stop, then repeats the menu and campaign at two other aspect ratios. A stop calls the
 * handler behind a button or a panel's own method, advances the driver by simulated seconds so the
 * change can settle, and takes the shot. The stops of a test share one game, so the order matters:
 * a panel is closed, or given time to go, before the next opens, or it could appear in later
 * pictures.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/controls_panel.h"
#include "game/screens/game_item_ui.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/screens_builder.h"
#include "game/screens/setting_panel.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/time.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/services/ad_mediation_service.h"
#include "screenshot_fixture.h"

namespace {

using game::GameController;
using game::GameState;

using ScreenshotTest = flow_test::ScreenshotFixture;

TEST_F(ScreenshotTest, EveryScreen) {
    ASSERT_TRUE(ok_);
    // Loads the scene directly instead of through BootToMenu, because the loading picture has to
    // be taken before StepUntilStarted runs on to the menu.
    platform::SceneManager::LoadScene(0);
    driver_.StepSeconds(1.5f);
    Shot("loading");
    ASSERT_TRUE(StepUntilStarted());
    game::UIMainManager* ui = Screens();
    ASSERT_NE(ui, nullptr);
    driver_.StepSeconds(1.f);
    // Ads are closed before the last half second, so that whatever their closing sets off can
    // settle before the picture.
    CloseAds();
    driver_.StepSeconds(0.5f);
    Shot("main_menu");

    // The progress goes into the profile before the campaign opens, so that the panel is filled
    // from it.
    auto* profile = game::GameManager::Instance()->PlayerProfile();
    for (int i = 0; i < 4; ++i) profile->AddGameLevel(game::GameType::Main);
    profile->MaxLevel = 5;
    ui->mainMenuUI->gameItemUis[0]->OnClick();
    driver_.StepSeconds(0.8f);
    Shot("campaign");
    ui->CampaignPanel->GoBack();
    driver_.StepSeconds(0.8f);

    ui->mainMenuUI->OnSetting();
    driver_.StepSeconds(0.8f);
    Shot("settings");
    // The keys' focus ring, on the mouse-look slider four rows down.
    for (int i = 0; i < 4; ++i) shotCanvas_->navigation().Move({0.f, -1.f});
    driver_.StepSeconds(0.2f);
    Shot("settings_keys");
    // Controls opens from settings, which stays open, so two closes follow, in reverse order of
    // opening.
    ui->SettingPanel->OnControls();
    driver_.StepSeconds(0.8f);
    Shot("controls");
    ui->controlsPanel->Close();
    driver_.StepSeconds(0.8f);
    ui->SettingPanel->Close();
    driver_.StepSeconds(0.8f);

    ui->rateUsPanel->SetInfo();
    driver_.StepSeconds(0.8f);
    Shot("rate_us");
    ui->rateUsPanel->Close1();
    driver_.StepSeconds(0.8f);

    // Nothing is closed at this stop; the 3 s wait is what gives the notice time to leave before
    // the next panel.
    ui->mainMenuUI->OnKnifeShop();
    driver_.StepSeconds(0.8f);
    Shot("coming_soon");
    driver_.StepSeconds(3.f);

    ui->loadingBgPanel->ResetProgress();
    ui->loadingBgPanel->Show();
    driver_.StepSeconds(0.45f);
    Shot("loading_background");
    ui->loadingBgPanel->Hide();
    driver_.StepSeconds(0.8f);

    // A mission the way a player starts one: the game tile, then the first level's tile.
    GameController* gc = GameController::Instance();
    ui->mainMenuUI->gameItemUis[0]->OnClick();
    driver_.StepSeconds(0.8f);
    ui->CampaignPanel->campaignItemUis[0]->OnClick();
    // A mission that never starts ends the test here instead of saving menu pictures under mission
    // names.
    ASSERT_TRUE(driver_.StepUntil([gc] { return gc->GetGameState() == GameState::InGame; }));
    driver_.StepSeconds(1.8f);  // the map hands the level to the HUD, whose tutorial follows
    Shot("tutorial");
    ui->TutorialManager->Gotit();
    driver_.StepSeconds(0.8f);
    Shot("map_spawn");

    ui->pausePanel->SetInfo();
    driver_.StepSeconds(0.8f);
    Shot("pause");
    ui->pausePanel->OnResume();
    driver_.StepSeconds(0.8f);

    driver_.SetOffline(true);
    driver_.StepSeconds(0.8f);
    Shot("network_error");
    driver_.SetOffline(false);
    // The time scale is static state of platform::Time, so it is set back to 1 rather than left to
    // whatever runs next in the same process.
    platform::Time::SetTimeScale(1.f);
}

// The same layouts on a wide phone (19.5:9) and a 4:3 tablet.
class WideScreenshotTest : public ScreenshotTest {
  protected:
    // 1950 / 900 = 2.167 = 19.5 / 9. The height matches the base fixture's 900, so only the width
    // differs.
    glm::ivec2 Size() const override { return {1950, 900}; }
};
class SquareScreenshotTest : public ScreenshotTest {
  protected:
    glm::ivec2 Size() const override { return {1200, 900}; }
};

// The shots go to the same folder as those of EveryScreen, so their names need a suffix of their
// own.
TEST_F(WideScreenshotTest, MenuAndCampaign) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootToMenu();
    ASSERT_NE(ui, nullptr);
    Shot("main_menu_wide");
    ui->mainMenuUI->gameItemUis[0]->OnClick();
    driver_.StepSeconds(0.8f);
    Shot("campaign_wide");
}

TEST_F(SquareScreenshotTest, MenuAndCampaign) {
    ASSERT_TRUE(ok_);
    game::UIMainManager* ui = BootToMenu();
    ASSERT_NE(ui, nullptr);
    Shot("main_menu_4x3");
    // Opened directly rather than from settings, so a single close returns to the menu.
    ui->controlsPanel->SetInfo();
    driver_.StepSeconds(0.8f);
    Shot("controls_4x3");
    ui->controlsPanel->Close();
    driver_.StepSeconds(0.8f);
    ui->mainMenuUI->gameItemUis[0]->OnClick();
    driver_.StepSeconds(0.8f);
    Shot("campaign_4x3");
}

}  // namespace
