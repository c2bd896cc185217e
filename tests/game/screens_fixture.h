#pragma once

#include <string>
#include <vector>

#include "flow_fixture.h"
#include "game/screens/screens_builder.h"
#include "game/screens/ui_main_manager.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/screen.h"
#include "platform/services/ad_mediation_service.h"

namespace screens_test {

// The game booted into the gameplay scene with its screens, on a 1920 × 1080 screen so that
// one canvas unit is one pixel.
class ScreensFixture : public flow_test::FlowFixture {
  protected:
    ScreensFixture() {
        platform::Screen::SetSize(1920, 1080);
        engine_.AddSystem(&canvas_);
    }

    game::UIMainManager* BootScreens() {
        game::GameController* gc = Boot();
        EXPECT_NE(gc, nullptr);
        game::UIMainManager* ui = Screens();
        EXPECT_NE(ui, nullptr);
        driver_.StepSeconds(1.f);  // the menu's start-up and its in-animation
        CloseAds();
        LogOn();
        return ui;
    }

    // The start-up asks for an app-open ad; its overlay would take every touch.
    void CloseAds() {
        auto& ads = platform::AdMediationService::Get();
        for (int i = 0; i < 10 && ads.ShowingAd(); ++i) {
            shownAds_.push_back(ads.ShowingAd()->info.placement);
            ads.PressClose();
            driver_.Step();
        }
    }

    // A tap at the centre of an element, through the canvas's pointer handling.
    void Tap(platform::RectTransform* rt) {
        glm::vec3 c[4];
        rt->GetWorldCorners(c);
        CloseAds();
        const glm::vec2 centre = (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
        const float y = float(platform::Screen::height()) - centre.y;  // window pixels, y down
        driver_.FingerDown(1, centre.x, y);
        driver_.Step();
        driver_.FingerUp(1, centre.x, y);
        driver_.Step();
    }

    platform::CanvasSystem canvas_;
    std::vector<std::string> shownAds_;  // placements of the full-screen ads closed so far
};

}  // namespace screens_test
