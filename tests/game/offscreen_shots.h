#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/canvas/canvas_system.h"
#include "platform/engine/engine.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace flow_test {

// The off-screen surface the screenshot tests draw on, with its renderer and a drawing canvas,
// writing PNGs into $BP_SCREENSHOT_DIR (tools/screenshots).
class OffscreenShots {
  protected:
    // Where the pictures go; null when $BP_SCREENSHOT_DIR is not set (the tests skip).
    static const char* ShotsFolder() {
        const char* dir = std::getenv("BP_SCREENSHOT_DIR");
        return dir && *dir ? dir : nullptr;
    }
    // Opens a `size` surface and adds the window, the renderer and the canvas to `engine`; a
    // surface that does not open fails the test.
    void OpenShots(platform::Engine& engine, const char* folder, glm::ivec2 size) {
        out_ = folder;
        std::filesystem::create_directories(out_);
        ASSERT_TRUE(window_.Open({.width = size.x, .height = size.y, .offscreen = true}));
        platform::Font::SetDirectory(std::string(BP_ASSETS_DIR) + "/fonts");
        renderer_ = std::make_unique<platform::Renderer>(&window_);
        // The pictures show the full resolution whatever the frame times of the run.
        renderer_->ForceRenderScale(1.f);
        shotCanvas_ = std::make_unique<platform::CanvasSystem>(renderer_.get());
        engine.AddSystem(&window_);
        engine.AddSystem(renderer_.get());
        engine.AddSystem(shotCanvas_.get());
    }
    // Shuts `engine` down while its systems are still here, then takes them out.
    void CloseShots(platform::Engine& engine) {
        if (!renderer_) return;
        engine.Shutdown();
        engine.RemoveSystem(shotCanvas_.get());
        engine.RemoveSystem(renderer_.get());
        engine.RemoveSystem(&window_);
    }
    bool SaveShot(const std::string& name) {
        return renderer_->SaveScreenshot((out_ / (name + ".png")).string());
    }

    std::filesystem::path out_;
    platform::Window window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::CanvasSystem> shotCanvas_;
};

}  // namespace flow_test
