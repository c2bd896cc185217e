#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace platform {

// A camera position the rig can cut or blend to: while its object is active it competes for the
// main camera (highest priority wins; ties go to the one activated last), and the CameraRigBrain
// on the main camera copies its pose. It follows a target at an offset and turns to look at
// another; without targets it holds its own transform's pose. It moves its own transform to the
// pose it computes, so the scene shows where it is.
class VirtualCamera : public Component {
  public:
    // How followOffset is read.
    enum class FollowSpace : uint8_t {
        World,      // offset along the world axes
        TargetYaw,  // turned with the target's heading only (stays level)
        Target,     // in the target's full local frame
    };

    int priority = 10;
    Ref<Transform> follow;                   // null: stay put
    Ref<Transform> lookAt;                   // null: keep the current rotation
    glm::vec3 followOffset{0.f, 2.f, -4.f};  // metres
    FollowSpace followSpace = FollowSpace::TargetYaw;
    glm::vec3 lookAtOffset{0.f};  // metres, world axes, added to the look-at target
    // Seconds to close most of the gap to the follow point (0: rigid).
    float followDamping = 0.f;
    float fieldOfView = 60.f;  // vertical, degrees

    void SetFollow(Transform* t) { follow = t; }
    void SetLookAt(Transform* t) { lookAt = t; }

    // Moves this camera to its pose for this frame (brains call it; it moves once per frame).
    void UpdatePose(float deltaTime);
    glm::vec3 position() const;
    glm::quat rotation() const;
    // The live camera that should be in control (highest priority, then latest), or null.
    static VirtualCamera* Highest();
    // Order of activation, for ties on priority.
    uint64_t activationStamp() const { return stamp_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 FollowPoint() const;
    uint64_t stamp_ = 0;
    int64_t posedFrame_ = -1;
    bool placed_ = false;  // the damped follow starts at its target
};

}  // namespace platform
