#pragma once
#include <memory>

#include "core/color_target.h"
#include "core/interpolate_process.h"

namespace Korvex::Core::Runtime::Process {

// Fades a graphic's alpha toward opaque (0 → 1 unless told otherwise); the colour is kept. With
// fromCurrentAlpha the fade starts at the graphic's alpha. A graphic destroyed meanwhile
// cancels the fade.
class FadeOutProcess : public InterpolateProcess {
  public:
    FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic);
    FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic, bool fromCurrentAlpha);
    FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic, float endAlpha);
    FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic, float startAlpha,
                   float endAlpha);
    FadeOutProcess(float duration, std::shared_ptr<IColorTarget> graphic, float endAlpha,
                   bool fromCurrentAlpha);

  protected:
    void TimeUpdated() override;

  private:
    std::shared_ptr<IColorTarget> graphic;
};

}  // namespace Korvex::Core::Runtime::Process
