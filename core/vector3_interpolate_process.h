#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "core/process.h"

namespace Korvex::Core::Runtime::Process {

// Maps 0..1 progress to an interpolation factor (an animation curve); empty means linear.
using EaseCurve = std::function<float(float)>;

// After `delay` seconds, moves curVector3 from `from` to `to` over `duration` (progress passed
// through the ease curve, unclamped), then calls onCompletedAction once.
class Vector3InterpolateProcess : public Process {
  public:
    // Also drops the processes attached before, so a re-used process chains nothing stale.
    void SetInfo(const glm::vec3& from, const glm::vec3& to, float duration, float delay,
                 EaseCurve easeCurve, std::function<void()> onCompletedAction);

    float t() const { return t_; }
    const glm::vec3& CurrentVector() const { return curVector3; }

    void Update(float dt) override;
    void Pause(bool) override {}
    void OnBegin() override { t_ = 0; }
    void OnTerminate() override;

  protected:
    // Applies curVector3 to the target; false when the target is gone.
    virtual bool Vector3Updated() { return true; }

    glm::vec3 fromVector3{0.f};
    glm::vec3 toVector3{0.f};
    float t_ = 0;
    float duration = 0;
    float delay = 0;
    bool isDelaying = false;
    std::function<void()> onCompletedAction;
    EaseCurve easeCurve;
    glm::vec3 curVector3{0.f};

  private:
    void Evaluate();
};

}  // namespace Korvex::Core::Runtime::Process
