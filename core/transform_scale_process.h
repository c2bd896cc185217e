#pragma once
#include "core/vector3_interpolate_process.h"
#include "platform/engine/transform.h"

namespace Korvex::Core::Runtime::Process {

// Scales a transform locally; see Vector3InterpolateProcess. Cancels itself if the transform
// is destroyed.
class TransformScaleProcess : public Vector3InterpolateProcess {
  public:
    void SetInfo(platform::Transform* transform, const glm::vec3& fromScale,
                 const glm::vec3& toScale, float duration, float delay, EaseCurve easeCurve,
                 std::function<void()> onCompletedAction);

  protected:
    bool Vector3Updated() override;

  private:
    platform::Ref<platform::Transform> transform;
};

}  // namespace Korvex::Core::Runtime::Process
