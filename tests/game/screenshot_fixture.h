/*
 * Lets a test photograph the running game: SetUp opens an off-screen target of Size(), BootToMenu
 * brings the game to a settled menu, and Shot saves one picture. A derived fixture changes the
 * aspect ratio by overriding Size().
 */
#pragma once
#include <string>

#include "flow_fixture.h"
#include "game/flow/game_controller.h"
#include "game/screens/screens_builder.h"
#include "game/screens/ui_main_manager.h"
#include "offscreen_shots.h"

namespace flow_test {

// Renders the screens off-screen and writes PNGs into $BP_SCREENSHOT_DIR (tools/screenshots);
// skipped when that is not set.
class ScreenshotFixture : public FlowFixture, protected OffscreenShots {
  protected:
    virtual glm::ivec2 Size() const { return {1600, 900}; }
    void SetUp() override {
        const char* dir = ShotsFolder();
        // The skip returns before OpenShots, yet GoogleTest still runs TearDown, so CloseShots
        // must cope with shots that were never opened.
        if (!dir) GTEST_SKIP() << "BP_SCREENSHOT_DIR not set";
        OpenShots(engine_, dir, Size());
    }
    void TearDown() override { CloseShots(engine_); }
    game::UIMainManager* BootToMenu() {
        platform::SceneManager::LoadScene(0);
        EXPECT_TRUE(StepUntilStarted());
        Screens();
        driver_.StepSeconds(1.f);
        CloseAds();
        driver_.StepSeconds(0.5f);
        return game::UIMainManager::Instance();
    }
    void Shot(const std::string& name) {
        CloseAds();
        EXPECT_TRUE(SaveShot(name)) << name;
    }
};

}  // namespace flow_test
