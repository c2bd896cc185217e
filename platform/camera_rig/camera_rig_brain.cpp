#include "platform/camera_rig/camera_rig_brain.h"

#include <algorithm>

#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace platform {

// ---- CameraRigBrain ------------------------------------------------------------------------

float CameraRigBrain::CurrentFov() const {
    const Camera* cam = GetComponent<Camera>();
    return cam ? cam->fieldOfView : 60.f;
}

void CameraRigBrain::Apply(const glm::vec3& p, const glm::quat& r, float fov) {
    transform()->SetPositionAndRotation(p, r);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = fov;
}

void CameraRigBrain::LateUpdate() {
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    VirtualCamera* best = VirtualCamera::Highest();
    if (best != active_.Get()) {
        if (best && blendTime > 0.f) {
            // Blend from wherever the camera shows now, mid-blend included.
            fromPosition_ = transform()->position();
            fromRotation_ = transform()->rotation();
            fromFov_ = CurrentFov();
            blending_ = true;
            blendElapsed_ = 0;
        } else {
            blending_ = false;
        }
        active_ = best;
    }
    if (!best) {
        blending_ = false;
        return;
    }
    best->UpdatePose(dt);
    if (!blending_) {
        Apply(best->position(), best->rotation(), best->fieldOfView);
        return;
    }
    blendElapsed_ += dt;
    const float t = std::clamp(blendElapsed_ / blendTime, 0.f, 1.f);
    const float e = t * t * (3.f - 2.f * t);
    Apply(glm::mix(fromPosition_, best->position(), e),
          glm::slerp(fromRotation_, best->rotation(), e),
          fromFov_ + (best->fieldOfView - fromFov_) * e);
    if (t >= 1.f) blending_ = false;
}

}  // namespace platform
