#include "game/flow/data/render_quality.h"

#include "platform/render/renderer.h"

namespace game {

namespace {

// Below this a mission's enemies lose the few pixels that tell them apart at a distance.
constexpr float kMissionFloor = 0.6f;

}  // namespace

float RenderScaleOf(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::High:
            return 1.f;
        case RenderQuality::Medium:
            return 0.75f;
        case RenderQuality::Low:
            return 0.5f;
        case RenderQuality::Auto:
            break;
    }
    return 0.f;
}

void ApplyRenderQuality(RenderQuality quality, bool inMission) {
    platform::Renderer* renderer = platform::Renderer::Current();
    if (!renderer) return;
    if (quality == RenderQuality::Auto)
        renderer->SetAutomaticRenderScale(inMission ? kMissionFloor
                                                    : platform::Renderer::kMinRenderScale);
    else
        renderer->SetRenderScale(RenderScaleOf(quality));
}

}  // namespace game
