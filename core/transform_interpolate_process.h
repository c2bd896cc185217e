#pragma once
#include "core/vector3_interpolate_process.h"
#include "platform/engine/transform.h"

namespace Korvex::Core::Runtime::Process {

// Moves a transform's world (isWorldInterpolate) or local position; see
// Vector3InterpolateProcess. Cancels itself if the transform is destroyed.
class TransformInterpolateProcess : public Vector3InterpolateProcess {
  public:
    void SetInfo(platform::Transform* transform, const glm::vec3& fromPos, const glm::vec3& toPos,
                 float duration, bool isWorldInterpolate, float delay, EaseCurve easeCurve,
                 std::function<void()> onCompletedAction);

  protected:
    bool Vector3Updated() override;

  private:
    platform::Ref<platform::Transform> transform;
    bool isWorldInterpolate = false;
};

}  // namespace Korvex::Core::Runtime::Process
