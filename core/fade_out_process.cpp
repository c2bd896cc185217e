/*
 * Raises a graphic's alpha along the base process's interpolated value; the constructors fix the
 * start and end, and TimeUpdated copies the current value into the colour.
 */
#include "core/fade_out_process.h"

namespace Korvex::Core::Runtime::Process {
namespace {

// The fallback also covers a null or destroyed graphic, so construction never reads a colour that
// is gone.
float AlphaOr(const std::shared_ptr<IColorTarget>& g, bool fromCurrent, float fallback) {
    return fromCurrent && g && g->Exists() ? g->GetColor().w : fallback;
}

}  // namespace

FadeOutProcess::FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic)
    : InterpolateProcess(duration, 0.f, 1.f), graphic(std::move(graphic)) {}

// A graphic at alpha 0.3 fades from 0.3 to 1 with the flag set, from 0 to 1 without it. AlphaOr
// can still use the parameter because the base is initialised before the member takes it over.
FadeOutProcess::FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic,
                               bool fromCurrentAlpha)
    : InterpolateProcess(duration, AlphaOr(graphic, fromCurrentAlpha, 0.f), 1.f),
      graphic(std::move(graphic)) {}

FadeOutProcess::FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic,
                               float endAlpha)
    : InterpolateProcess(duration, 0.f, endAlpha), graphic(std::move(graphic)) {}

FadeOutProcess::FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic,
                               float startAlpha, float endAlpha)
    : InterpolateProcess(duration, startAlpha, endAlpha), graphic(std::move(graphic)) {}

FadeOutProcess::FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic,
                               float endAlpha, bool fromCurrentAlpha)
    : InterpolateProcess(duration, AlphaOr(graphic, fromCurrentAlpha, 0.f), endAlpha),
      graphic(std::move(graphic)) {}

void FadeOutProcess::TimeUpdated() {
    if (!graphic || !graphic->Exists()) {
        // A process that has already terminated is left alone rather than cancelled a second time.
        if (State() != ProcessState::TERMINATED) Cancel();
        return;
    }
    // Only w is replaced; the other channels go back as they were just read.
    glm::vec4 c = graphic->GetColor();
    c.w = CurrentValue();
    graphic->SetColor(c);
}

}  // namespace Korvex::Core::Runtime::Process
