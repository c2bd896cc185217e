/*
 * Computes eased progress from a few base curves. Most families are written in their "in" form,
 * and Out and InOut derive the other two by mirroring; bounce and elastic start from the "out"
 * form instead. EvaluateEase clamps the input and picks the curve, while EaseFromName turns a name
 * into the enum value through a table in the same order as the enum.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas joined end to end. As n is d squared, the first reaches 1 at t = 1/d; each later
// one is centred by shifting t and dips to its added constant. For t = 0.5 the shifted value is
// about -0.045, giving 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t, const EaseParams& p) {
    // The ends are returned exactly, because the decaying sine is generally not quite at 1 when t
    // is 1.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // Below 1 the argument of asin would exceed 1 and yield NaN.
    const float a = p.amplitude < 1.f ? 1.f : p.amplitude;
    const float period = p.period > 0.f ? p.period : 0.3f;
    // Phase shift that makes the curve start at 0: amplitude 1 and period 0.3 give 0.075, a
    // quarter period.
    const float s = period / (2.f * kPi) * std::asin(1.f / a);
    return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * kPi) / period) + 1.f;
}

float InOut(float t, float (*in)(float, const EaseParams&), const EaseParams& p) {
    return t < 0.5f ? 0.5f * in(2.f * t, p) : 1.f - 0.5f * in(2.f - 2.f * t, p);
}

float InQuad(float t, const EaseParams&) {
    return t * t;
}
float InCubic(float t, const EaseParams&) {
    return t * t * t;
}
float InSine(float t, const EaseParams&) {
    return 1.f - std::cos(t * kPi * 0.5f);
}
float InExpo(float t, const EaseParams&) {
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
// Negative while t is below overshoot / (overshoot + 1), about 0.63 by default; that is the swing
// backwards before the start.
float InBack(float t, const EaseParams& p) {
    return t * t * ((p.overshoot + 1.f) * t - p.overshoot);
}
float InElastic(float t, const EaseParams& p) {
    return 1.f - OutElastic(1.f - t, p);
}
float InBounce(float t, const EaseParams&) {
    return 1.f - OutBounce(1.f - t);
}

// Mirrors the curve in time and value: InQuad at t = 0.25 gives 1 - 0.5625 = 0.4375.
float Out(float t, float (*in)(float, const EaseParams&), const EaseParams& p) {
    return 1.f - in(1.f - t, p);
}

// The order must match the Ease enumerators, since EaseFromName casts the index: "OutBounce" is
// entry 20 in both.
constexpr std::array<std::string_view, 22> kNames = {
    "Linear",       "InQuad",   "OutQuad",   "InOutQuad",  "InCubic",   "OutCubic",
    "InOutCubic",   "InSine",   "OutSine",   "InOutSine",  "InExpo",    "OutExpo",
    "InOutExpo",    "InBack",   "OutBack",   "InOutBack",  "InElastic", "OutElastic",
    "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParams& p) {
    // Limits the input only; the result of back and elastic eases may still leave 0..1.
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InQuad(t, p);
        case Ease::OutQuad:
            return Out(t, InQuad, p);
        case Ease::InOutQuad:
            return InOut(t, InQuad, p);
        case Ease::InCubic:
            return InCubic(t, p);
        case Ease::OutCubic:
            return Out(t, InCubic, p);
        case Ease::InOutCubic:
            return InOut(t, InCubic, p);
        case Ease::InSine:
            return InSine(t, p);
        case Ease::OutSine:
            return Out(t, InSine, p);
        case Ease::InOutSine:
            return InOut(t, InSine, p);
        case Ease::InExpo:
            return t >= 1.f ? 1.f : InExpo(t, p);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : Out(t, InExpo, p);
        case Ease::InOutExpo:
            return t <= 0.f || t >= 1.f ? t : InOut(t, InExpo, p);
        case Ease::InBack:
            return InBack(t, p);
        case Ease::OutBack:
            return Out(t, InBack, p);
        case Ease::InOutBack:
            return InOut(t, InBack, p);
        case Ease::InElastic:
            return InElastic(t, p);
        case Ease::OutElastic:
            return OutElastic(t, p);
        case Ease::InOutElastic:
            return InOut(t, InElastic, p);
        case Ease::InBounce:
            return InBounce(t, p);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, InBounce, p);
    }
    // Reached only by a value that is no enumerator, which then behaves as linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact and case-sensitive, so "outquad" is unknown.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Ease(i);
    return std::nullopt;
}

}  // namespace platform
