// The bot in the test's own process, for faults a command line cannot cause: the network
// going away in the middle of a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/autoplay_bot.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_enums.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_setup.h"
#include "game/flow/main_game_map_controller.h"
#include "game/flow/player_profiles.h"
#include "game/missions/enemy_ai.h"
#include "game/player/player_controller.h"
#include "game/player/v_health_controller_override.h"
#include "game/screens/lose_panel.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/ui_main_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/services/service_stand_ins.h"
#include "platform/shooter/v_control_ai.h"
#include "platform/tween/tween_engine.h"
#include "tracking/tracking_manager.h"

namespace {

namespace fs = std::filesystem;

platform::EngineOptions Quiet() {
    platform::EngineOptions o;
    o.logEcho = false;
    return o;
}

class BotInProcess : public ::testing::Test {
  protected:
    BotInProcess() : engine_(Quiet()), tweens_(engine_), audio_(engine_, false) {
        dir_ = fs::temp_directory_path() / "bp_app_bot_in_process";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        platform::Application::ResetForTests();
        platform::Application::SetPersistentDataPath(dir_.string());
        platform::PlayerPrefs::Open("");
        platform::PlayerPrefs::DeleteAll();
        platform::ServiceStandIns::ResetForTests();
        Korvex::Tracking::TrackingManager::trackers.clear();
        // As the executable wires a headless run: the null renderer under the canvas.
        platform::Screen::SetSize(1280, 720);
        engine_.AddSystem(&renderer_);
        engine_.AddSystem(&canvas_);
        std::string error;
        ok_ = game::SetUpGame(BP_ASSETS_DIR, error);
        EXPECT_TRUE(ok_) << error;
    }
    ~BotInProcess() override {
        engine_.Shutdown();
        Korvex::Tracking::TrackingManager::trackers.clear();
        platform::ServiceStandIns::ResetForTests();
        platform::PlayerPrefs::Close();
        platform::Application::ResetForTests();
        fs::remove_all(dir_);
    }

    platform::Engine engine_;
    platform::TweenEngine tweens_;
    platform::AudioMixer audio_;
    platform::PhysicsWorld physics_;
    platform::Navigation navigation_;
    platform::Renderer renderer_{nullptr};
    platform::CanvasSystem canvas_{&renderer_};
    fs::path dir_;
    bool ok_ = false;
};

TEST_F(BotInProcess, GoingOfflineMidMissionShowsTheNetworkScreenAndTheRunGoesOnWhenItReturns) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    app::AutoplayBot bot(engine_, 2);
    // Into the first mission, then the network goes away for five seconds.
    for (int i = 0; i < 900; ++i) engine_.Step();
    ASSERT_EQ(bot.missionsPlayed(), 0);
    platform::Application::ForceOffline(true);
    for (int i = 0; i < 300; ++i) engine_.Step();
    game::UIMainManager* ui = game::UIMainManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->networkErrorPanel && ui->networkErrorPanel->IsVisible());
    platform::Application::ForceOffline(false);
    for (int i = 0; i < 20000 && !platform::Application::isQuitting(); ++i) engine_.Step();
    // Both missions reach a result screen after the outage.
    EXPECT_EQ(bot.missionsPlayed(), 2);
    EXPECT_FALSE(ui->networkErrorPanel->IsVisible());
}

// Enemies of the mission in play that are down.
int EnemiesDown() {
    game::MainGameMapController* map = game::MainGameMapController::Instance();
    int n = 0;
    if (map)
        for (auto& e : map->enemyAis)
            if (platform::vControlAI* ai = e ? e->Controller() : nullptr; ai && ai->isDead()) ++n;
    return n;
}

bool InMission() {
    game::GameController* gc = game::GameController::Instance();
    game::PlayerController* p = gc ? gc->playerController() : nullptr;
    return gc && gc->GetGameState() == game::GameState::InGame && p &&
           p->gameObject()->activeInHierarchy() && p->vHealthController &&
           !p->vHealthController->isDead();
}

void KillPlayer() {
    game::GameController::Instance()->playerController()->vHealthController->SetCurrentHealth(0);
}

TEST_F(BotInProcess, TheFirstDeathIsRevivedAndTheSecondEndsTheMissionWithARetry) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    engine_.Step();
    // A hunt (level 3): its lose screen offers the revive on a death.
    ASSERT_TRUE(game::GameManager::Instance() && game::GameManager::Instance()->PlayerProfile());
    game::GameManager::Instance()->PlayerProfile()->MaxLevel = 3;
    app::AutoplayBot bot(engine_, 3);
    auto stepUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine_.Step();
        return done();
    };
    auto loseShown = [] {
        game::UIMainManager* ui = game::UIMainManager::Instance();
        return ui && ui->LosePanel && ui->LosePanel->IsVisible();
    };
    ASSERT_TRUE(stepUntil(InMission, 1500));
    // One enemy down, so that a restarted mission shows as all of them standing again.
    game::MainGameMapController* map = game::MainGameMapController::Instance();
    ASSERT_TRUE(map && !map->enemyAis.empty() && map->enemyAis[0]->Controller());
    map->enemyAis[0]->Controller()->SetCurrentHealth(0);
    ASSERT_EQ(EnemiesDown(), 1);

    // The first death: the revive ad, and the same mission plays on with no result.
    KillPlayer();
    ASSERT_TRUE(stepUntil(loseShown, 600));
    ASSERT_TRUE(stepUntil(InMission, 1500));
    EXPECT_EQ(bot.missionsPlayed(), 0);
    EXPECT_GE(EnemiesDown(), 1);

    // The second death is the mission's loss, and the retry starts it afresh.
    KillPlayer();
    ASSERT_TRUE(stepUntil(loseShown, 600));
    ASSERT_TRUE(stepUntil(InMission, 1500));
    EXPECT_EQ(bot.missionsPlayed(), 1);
    EXPECT_EQ(EnemiesDown(), 0);
}

}  // namespace
