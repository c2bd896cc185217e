#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform {

class VirtualCamera;

// Sits on the main camera's object. While any VirtualCamera is live, it takes over the object's
// transform (and the field of view of a Camera on it) after every LateUpdate, blending from where
// the camera was over `blendTime`. When the last one goes it lets go: with restoreOnRelease the
// camera returns to the local pose it had when the rig took it, unless something else has moved
// it since the rig's last frame (the game placing it wins).
class CameraRigBrain : public Component {
  public:
    float blendTime = 0.5f;        // seconds, eased in and out; 0 cuts
    bool ignoreTimeScale = false;  // blend and follow on real time
    bool restoreOnRelease = true;  // see above

    // After every other LateUpdate.
    int ExecutionOrder() const override { return 30000; }
    void LateUpdate() override;

    // The camera in control, or null.
    VirtualCamera* activeCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

  private:
    void Apply(const glm::vec3& p, const glm::quat& r, float fov);
    float CurrentFov() const;

    Ref<VirtualCamera> active_;
    bool controlling_ = false, blending_ = false;
    float blendElapsed_ = 0;
    glm::vec3 fromPosition_{0.f};
    glm::quat fromRotation_{1.f, 0.f, 0.f, 0.f};
    float fromFov_ = 60.f;
    glm::vec3 homeLocalPosition_{0.f}, appliedLocalPosition_{0.f};
    glm::quat homeLocalRotation_{1.f, 0.f, 0.f, 0.f}, appliedLocalRotation_{1.f, 0.f, 0.f, 0.f};
    float homeFov_ = 60.f;
};

}  // namespace platform
