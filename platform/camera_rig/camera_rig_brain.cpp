/*
 * Drives the camera object from the highest-ranked virtual camera, once per LateUpdate. On taking
 * control it saves the home pose; on each change of camera it saves the pose shown at that moment
 * and blends from there towards the new camera, which keeps moving meanwhile. With no virtual
 * camera left it restores the home pose if allowed, then resets its state for the next takeover.
 */
#include "platform/camera_rig/camera_rig_brain.h"

#include <algorithm>

#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace platform {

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
    Transform* t = transform();
    if (!best) {
        if (controlling_ && restoreOnRelease) {
            // Put the camera back only if nothing else has moved it since our last frame.
            const bool untouched =
                glm::all(glm::equal(t->localPosition(), appliedLocalPosition_)) &&
                t->localRotation() == appliedLocalRotation_;
            if (untouched) {
                t->SetLocalPosition(homeLocalPosition_);
                t->SetLocalRotation(homeLocalRotation_);
                if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = homeFov_;
            }
        }
        controlling_ = blending_ = false;
        active_ = nullptr;
        return;
    }
    // Home is saved only on takeover, before the rig first writes to the transform; a switch
    // between virtual cameras must not replace it.
    if (!controlling_) {
        homeLocalPosition_ = t->localPosition();
        homeLocalRotation_ = t->localRotation();
        homeFov_ = CurrentFov();
    }
    if (!controlling_ || best != active_.Get()) {
        // Blend from wherever the camera shows now, mid-blend included.
        fromPosition_ = t->position();
        fromRotation_ = t->rotation();
        fromFov_ = CurrentFov();
        blending_ = blendTime > 0.f;
        blendElapsed_ = 0;
        active_ = best;
        controlling_ = true;
    }
    // Posed before it is read, so the camera shows this frame's position, not the last one's.
    best->UpdatePose(dt);
    if (!blending_) {
        Apply(best->position(), best->rotation(), best->fieldOfView);
    } else {
        blendElapsed_ += dt;
        const float k = std::clamp(blendElapsed_ / blendTime, 0.f, 1.f);
        // Smoothstep, with no speed at either end: k of 0.25 gives about 0.16, and 0.5 gives 0.5.
        const float e = k * k * (3.f - 2.f * k);
        Apply(glm::mix(fromPosition_, best->position(), e),
              glm::slerp(fromRotation_, best->rotation(), e),
              fromFov_ + (best->fieldOfView - fromFov_) * e);
        if (k >= 1.f) blending_ = false;
    }
    // Read back from the transform instead of kept from the blend, because the release test above
    // compares local values exactly.
    appliedLocalPosition_ = t->localPosition();
    appliedLocalRotation_ = t->localRotation();
}

}  // namespace platform
