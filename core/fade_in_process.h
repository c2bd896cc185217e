#pragma once
#include <memory>

#include "core/color_target.h"
#include "core/interpolate_process.h"

namespace Korvex::Core::Runtime::Process {

// Fades a graphic's alpha toward transparent (1 → 0 unless told otherwise); the colour is kept.
// With fromCurrentAlpha the fade starts at the graphic's alpha. A graphic destroyed meanwhile
// cancels the fade.
class FadeInProcess : public InterpolateProcess {
  public:
    FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic);
    FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic, bool fromCurrentAlpha);
    FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic, float endAlpha);
    FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic, float startAlpha,
                  float endAlpha);
    FadeInProcess(float duration, std::shared_ptr<IColorTarget> graphic, float endAlpha,
                  bool fromCurrentAlpha);

  protected:
    void TimeUpdated() override;

  private:
    std::shared_ptr<IColorTarget> graphic;
};

}  // namespace Korvex::Core::Runtime::Process
