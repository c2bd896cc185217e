#pragma once
#include <glm/vec3.hpp>

#include "core/process.h"
#include "platform/engine/transform.h"

namespace Korvex::Core::Runtime::Process {

// Moves a transform's world position from startPos to endPos at `speed` units per second.
// (Spelled so; distinct from TransformInterpolateProcess.) Cancels itself if the transform is
// destroyed.
class TranformInterpolateProcess : public Process {
  public:
    void SetInfo(platform::Transform* transform, const glm::vec3& startPosition,
                 const glm::vec3& endPosition, float speed);

    const glm::vec3& CurrentPosition() const { return currentPosition_; }

    void Update(float dt) override;
    void Pause(bool) override {}
    void OnBegin() override {}
    void OnTerminate() override {}

  private:
    platform::Ref<platform::Transform> movetransform;
    glm::vec3 startPos{0.f};
    glm::vec3 endPos{0.f};
    float speed = 0;
    float timer = 0;
    float journeyLength = 0;
    float distCovered = 0;
    float fracJourney = 0;
    glm::vec3 currentPosition_{0.f};
};

}  // namespace Korvex::Core::Runtime::Process
