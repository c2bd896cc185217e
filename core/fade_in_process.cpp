/*
 * Writes the base process's interpolated value into a graphic's alpha; the constructors only
 * choose the two end values, and TimeUpdated does the rest.
 */
#include "core/fade_in_process.h"

namespace Korvex::Core::Runtime::Process {
namespace {

float AlphaOr(const std::shared_ptr<IColorTarget>& g, bool fromCurrent, float fallback) {
    return fromCurrent && g && g->Exists() ? g->GetColor().w : fallback;
}

}  // namespace

FadeInProcess::FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic)
    : InterpolateProcess(duration, 1.f, 0.f), graphic(std::move(graphic)) {}

// The base is initialised before the member, so AlphaOr reads the parameter before std::move
// empties it. The alpha is sampled once, here, not when the process starts running.
FadeInProcess::FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic,
                             bool fromCurrentAlpha)
    : InterpolateProcess(duration, AlphaOr(graphic, fromCurrentAlpha, 1.f), 0.f),
      graphic(std::move(graphic)) {}

// The third argument's type picks the overload: 0.5f is an end alpha, true asks for the current
// alpha, and an int or a double is ambiguous and does not compile.
FadeInProcess::FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic, float endAlpha)
    : InterpolateProcess(duration, 1.f, endAlpha), graphic(std::move(graphic)) {}

FadeInProcess::FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic,
                             float startAlpha, float endAlpha)
    : InterpolateProcess(duration, startAlpha, endAlpha), graphic(std::move(graphic)) {}

FadeInProcess::FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic, float endAlpha,
                             bool fromCurrentAlpha)
    : InterpolateProcess(duration, AlphaOr(graphic, fromCurrentAlpha, 1.f), endAlpha),
      graphic(std::move(graphic)) {}

void FadeInProcess::TimeUpdated() {
    if (!graphic || !graphic->Exists()) {
        if (State() != ProcessState::TERMINATED) Cancel();
        return;
    }
    // The colour is read afresh on each update, so changes made elsewhere to the other channels
    // survive the fade.
    glm::vec4 c = graphic->GetColor();
    c.w = CurrentValue();
    graphic->SetColor(c);
}

}  // namespace Korvex::Core::Runtime::Process
