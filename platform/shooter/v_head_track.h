#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace platform {

// Turns a character's head towards what it looks at, within limits, after the animator posed
// it (LateUpdate). The rotation eases in and out at `speed`. Lives with the character.
class vHeadTrack : public Component {
  public:
    // The head bone; the object's own transform when null.
    Ref<Transform> head;
    // What to look at; null: the head eases back to its animated pose.
    Ref<Transform> lookTarget;
    // Height above the target's origin that is looked at, metres.
    float targetHeight = 1.5f;
    // Largest turn from the body's facing, degrees, sideways and up or down.
    float maxHorizontalAngle = 70.f;
    float maxVerticalAngle = 40.f;
    // How fast the head follows, per second (higher is snappier).
    float speed = 8.f;
    // Beyond this the target is not followed, metres.
    float maxDistance = 30.f;

    void SetLookTarget(Transform* target) { lookTarget = target; }
    // The turn applied this frame (yaw, pitch), degrees.
    const glm::vec2& currentAngles() const { return angles_; }

    void LateUpdate() override { UpdateHeadTrack(); }

  protected:
    // The per-frame step.
    virtual void UpdateHeadTrack();

  private:
    glm::vec2 angles_{0.f};
    glm::quat basePose_{1, 0, 0, 0};  // the head's local pose before our turn
    glm::quat written_{1, 0, 0, 0};   // the local rotation we last wrote
    bool hasWritten_ = false;
};

}  // namespace platform
