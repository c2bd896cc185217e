#include "platform/shooter/v_head_track.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace platform {

void vHeadTrack::UpdateHeadTrack() {
    Transform* body = transform();
    Transform* h = head ? head.Get() : body;
    glm::vec2 wanted(0.f);
    if (const Transform* t = lookTarget.Get()) {
        const glm::vec3 to = t->position() + glm::vec3(0, targetHeight, 0) - h->position();
        const float dist = glm::length(to);
        if (dist > 1e-3f && dist <= maxDistance) {
            const glm::vec3 local = body->InverseTransformDirection(to / dist);
            const float yaw = glm::degrees(std::atan2(local.x, local.z));
            const float pitch = -glm::degrees(std::asin(std::clamp(local.y, -1.f, 1.f)));
            // Behind the shoulder the head does not follow at all.
            if (std::abs(yaw) <= maxHorizontalAngle + 30.f)
                wanted = {std::clamp(yaw, -maxHorizontalAngle, maxHorizontalAngle),
                          std::clamp(pitch, -maxVerticalAngle, maxVerticalAngle)};
        }
    }
    const float k = 1.f - std::exp(-std::max(speed, 0.f) * Time::deltaTime());
    angles_ += (wanted - angles_) * k;
    if (h == body) return;  // turning the whole body is the AI's job, not the head's
    // Applied over the animated pose, in the body's frame. When nothing re-posed the head since
    // our last write, the pose under it is the one we kept, so the turn does not pile up.
    const glm::quat local = h->localRotation();
    if (!hasWritten_ || local != written_) basePose_ = local;
    const glm::quat turn = glm::angleAxis(glm::radians(angles_.x), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(angles_.y), glm::vec3(1, 0, 0));
    const Transform* parent = h->parent();
    const glm::quat parentRot = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    const glm::quat bodyRot = body->rotation();
    h->SetRotation(bodyRot * turn * glm::inverse(bodyRot) * parentRot * basePose_);
    written_ = h->localRotation();
    hasWritten_ = true;
}

}  // namespace platform
