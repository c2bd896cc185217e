#pragma once
#include <functional>
#include <glm/vec4.hpp>
#include <memory>

#include "core/color_target.h"
#include "core/process.h"

namespace Korvex::Core::Runtime::Process {

// After `delay` seconds, fades a sprite from its alpha to toAlpha over `duration`, painting it
// opaque white with the faded alpha; calls onCompletedAction at the end. Cancels itself when
// the sprite is destroyed.
class SpriteFadeProcess : public Process {
  public:
    // Also drops the processes attached before, so a re-used fade chains nothing stale.
    void SetInfo(std::shared_ptr<IColorTarget> spriteRenderer, float toAlpha, float duration,
                 float delay, std::function<void()> onCompletedAction);

    float t() const { return t_; }

    void Update(float dt) override;
    void Pause(bool) override {}
    void OnBegin() override { t_ = 0; }
    void OnTerminate() override;

  private:
    void Apply();

    std::shared_ptr<IColorTarget> spriteRenderer;
    float fromAlpha = 1;
    float toAlpha = 0;
    float t_ = 0;
    float duration = 0;
    float delay = 0;
    bool isDelaying = false;
    std::function<void()> onCompletedAction;
    glm::vec4 curColor{1.f, 1.f, 1.f, 1.f};
};

}  // namespace Korvex::Core::Runtime::Process
