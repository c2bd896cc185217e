#pragma once
// The game wired as the executable wires a headless run, in the test's own process: for what a
// command line cannot set up or see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/flow/data/player_profiles.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_setup.h"
#include "game/flow/services/game_manager.h"
#include "game/player/player_controller.h"
#include "game/player/v_health_controller_override.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "platform/anim/animator_system.h"
#include "platform/audio/audio_mixer.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/fresh_install.h"

namespace app_test {

namespace fs = std::filesystem;

inline platform::EngineOptions Quiet() {
    platform::EngineOptions o;
    o.logEcho = false;
    return o;
}

class BotInProcess : public ::testing::Test {
  protected:
    BotInProcess()
        : engine_(Quiet()),
          input_(engine_),
          tweens_(engine_),
          animators_(engine_),
          audio_(engine_, false) {
        dir_ = fs::temp_directory_path() / ("bp_app_bot_in_process_" + std::to_string(::getpid()));
        test_support::OpenFreshInstall(dir_);
        // As the executable wires a headless run: its systems, the null renderer under the
        // canvas.
        platform::Screen::SetSize(1280, 720);
        engine_.AddSystem(&renderer_);
        engine_.AddSystem(&canvas_);
        std::string error;
        ok_ = game::SetUpGame(BP_ASSETS_DIR, error);
        EXPECT_TRUE(ok_) << error;
    }
    ~BotInProcess() override {
        engine_.Shutdown();
        test_support::CloseFreshInstall(dir_);
    }

    platform::Engine engine_;
    platform::Input input_;
    platform::TweenEngine tweens_;
    platform::AnimatorSystem animators_;
    platform::AudioMixer audio_;
    platform::PhysicsWorld physics_;
    platform::Navigation navigation_;
    platform::Renderer renderer_{nullptr};
    platform::CanvasSystem canvas_{&renderer_};
    fs::path dir_;
    bool ok_ = false;
};

// A mission is under way and the player alive.
inline bool InMission() {
    game::GameController* gc = game::GameController::Instance();
    game::PlayerController* p = gc ? gc->playerController() : nullptr;
    return gc && gc->GetGameState() == game::GameState::InGame && p &&
           p->gameObject()->activeInHierarchy() && p->vHealthController &&
           !p->vHealthController->isDead();
}

// The mission is on the player's screen: its tutorial card dismissed, the HUD up.
inline bool Playing() {
    game::UIMainManager* ui = game::UIMainManager::Instance();
    return InMission() && ui && ui->ingameMainPanel && ui->ingameMainPanel->IsVisible() &&
           !ui->TutorialManager->IsVisible();
}

inline game::PlayerProfiles* Profile() {
    return game::GameManager::Instance()->PlayerProfile();
}

}  // namespace app_test
