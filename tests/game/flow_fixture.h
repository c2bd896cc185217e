#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/game_setup.h"
#include "game/flow/services/game_manager.h"
#include "game/screens/screens_builder.h"
#include "game/screens/ui_main_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/test_driver.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/fresh_install.h"

namespace flow_test {

inline platform::EngineOptions Quiet() {
    platform::EngineOptions o;
    o.logEcho = false;
    return o;
}

// A headless engine with the game's content and scenes registered, saving into a fresh data
// folder of its own.
class FlowFixture : public ::testing::Test {
  protected:
    FlowFixture() : engine_(Quiet()), driver_(engine_), tweens_(engine_), audio_(engine_, false) {
        // Unique to this process and test (a parameterised test's name holds a "/"), so that
        // concurrent runs of the same tests never share a data folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() /
               ("bp_flow_" + std::to_string(::getpid()) + "_" + name);
        test_support::OpenFreshInstall(dir_);
        std::string error;
        ok_ = game::SetUpGame(BP_ASSETS_DIR, error);
        EXPECT_TRUE(ok_) << error;
    }
    ~FlowFixture() override {
        engine_.Shutdown();
        platform::Log::SetEnabled(true);
        platform::Log::SetFilter(platform::LogType::Log);
        test_support::CloseFreshInstall(dir_);
    }

    // The bootstrap switches the engine's log off; tests read it, so it comes back on.
    void LogOn() {
        platform::Log::SetEnabled(true);
        platform::Log::SetFilter(platform::LogType::Log);
    }

    // Steps until the gameplay scene's session controller has started; false if it never does.
    bool StepUntilStarted() {
        return driver_.StepUntil([] {
            auto* gc = game::GameController::Instance();
            return gc && gc->IsStarted();
        });
    }

    // The screens over the started game (built if the scene has none), with the log back on.
    game::UIMainManager* Screens() {
        LogOn();
        if (!game::UIMainManager::Instance()) game::BuildScreens();
        return game::UIMainManager::Instance();
    }

    // Scene 0 until the gameplay scene's session controller has started.
    game::GameController* Boot() {
        platform::SceneManager::LoadScene(0);
        driver_.Step();
        LogOn();
        const bool in = StepUntilStarted();
        EXPECT_TRUE(in) << "the gameplay scene never opened";
        LogOn();
        return game::GameController::Instance();
    }

    // The menu's start-up asks for an app-open ad; its overlay takes every touch and holds the
    // app paused while it shows.
    void CloseAds() {
        auto& ads = platform::AdMediationService::Get();
        for (int i = 0; i < 10 && ads.ShowingAd(); ++i) {
            ads.PressClose();
            driver_.Step();
        }
    }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    platform::Engine engine_;
    platform::TestDriver driver_;
    platform::TweenEngine tweens_;
    platform::AudioMixer audio_;
    platform::PhysicsWorld physics_;
    platform::Navigation navigation_;
    std::filesystem::path dir_;
    bool ok_ = false;
};

}  // namespace flow_test
