#pragma once
#include <glm/vec3.hpp>

#include "core/linear_interpolate_process.h"
#include "platform/engine/transform.h"

namespace Korvex::Core::Runtime::Process {

// Slides a transform's world x from start to end at |speed| units per second (arrival within
// 0.2), keeping the y and z it had when the process was made. Cancels itself if the transform
// is destroyed.
class TransformMoveXProcess : public LinearInterpolateProcess {
  public:
    TransformMoveXProcess(platform::Transform* transform, float start, float end, float speed);
    void SetInfo(float start, float end);

  protected:
    void ReportCurrent() override;

  private:
    platform::Ref<platform::Transform> transform;
    glm::vec3 curPos{0.f};
};

}  // namespace Korvex::Core::Runtime::Process
