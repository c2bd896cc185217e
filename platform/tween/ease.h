#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Named easing functions: each maps linear progress 0..1 to eased progress (0 at 0, 1 at 1;
// back and elastic overshoot in between).
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Shape parameters of the back and elastic eases (ignored by the others).
struct EaseParams {
    float overshoot = 1.70158f;  // back: how far past the ends it swings
    float amplitude = 1.f;       // elastic: peak height, at least 1
    float period = 0.3f;         // elastic: oscillation period as a fraction of the duration
};

// Eased progress for linear progress `t` (clamped to 0..1).
float EvaluateEase(Ease ease, float t, const EaseParams& params = {});
// The ease of that name ("Linear", "OutQuad", …), for data files; nullopt if unknown.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform
