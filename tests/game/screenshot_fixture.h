#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "flow_fixture.h"
#include "game/flow/game_controller.h"
#include "game/screens/screens_builder.h"
#include "game/screens/ui_main_manager.h"
#include "platform/canvas/canvas_system.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/services/ad_mediation_service.h"

namespace flow_test {

// Renders the screens off-screen and writes PNGs into $BP_SCREENSHOT_DIR (tools/screenshots);
// skipped when that is not set.
class ScreenshotFixture : public FlowFixture {
  protected:
    virtual glm::ivec2 Size() const { return {1600, 900}; }
    void SetUp() override {
        const char* dir = std::getenv("BP_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "BP_SCREENSHOT_DIR not set";
        out_ = dir;
        std::filesystem::create_directories(out_);
        ASSERT_TRUE(window_.Open({.width = Size().x, .height = Size().y, .offscreen = true}));
        platform::Font::SetDirectory(std::string(BP_ASSETS_DIR) + "/fonts");
        renderer_ = std::make_unique<platform::Renderer>(&window_);
        // The pictures show the full resolution whatever the frame times of the run.
        renderer_->ForceRenderScale(1.f);
        canvas_ = std::make_unique<platform::CanvasSystem>(renderer_.get());
        engine_.AddSystem(&window_);
        engine_.AddSystem(renderer_.get());
        engine_.AddSystem(canvas_.get());
    }
    void TearDown() override {
        if (!renderer_) return;
        engine_.Shutdown();
        engine_.RemoveSystem(canvas_.get());
        engine_.RemoveSystem(renderer_.get());
        engine_.RemoveSystem(&window_);
    }
    void CloseAds() {
        auto& ads = platform::AdMediationService::Get();
        for (int i = 0; i < 10 && ads.ShowingAd(); ++i) {
            ads.PressClose();
            driver_.Step();
        }
    }
    game::UIMainManager* BootToMenu() {
        platform::SceneManager::LoadScene(0);
        EXPECT_TRUE(driver_.StepUntil([] {
            auto* gc = game::GameController::Instance();
            return gc && gc->IsStarted();
        }));
        LogOn();
        if (!game::UIMainManager::Instance()) game::BuildScreens();
        driver_.StepSeconds(1.f);
        CloseAds();
        driver_.StepSeconds(0.5f);
        return game::UIMainManager::Instance();
    }
    void Shot(const std::string& name) {
        CloseAds();
        EXPECT_TRUE(renderer_->SaveScreenshot((out_ / (name + ".png")).string())) << name;
    }

    std::filesystem::path out_;
    platform::Window window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::CanvasSystem> canvas_;
};

}  // namespace flow_test
