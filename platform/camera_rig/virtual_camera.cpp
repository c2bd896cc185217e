/*
 * Keeps the running world's enabled virtual cameras in a list, picks the one to show and computes
 * its pose. OnEnable adds a camera with a rising stamp and OnDisable removes it; Highest ranks by
 * priority, then by stamp. UpdatePose moves the camera's own transform, which position() and
 * rotation() then report, so it has to run before they are read.
 */
#include "platform/camera_rig/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace platform {
namespace {

// Live virtual cameras by slot and generation (not Ref<>, whose copies a clone would re-point).
struct LiveCamera {
    uint32_t index, generation;
    VirtualCamera* Get() const {
        return static_cast<VirtualCamera*>(detail::ObjectTable::Lookup(index, generation));
    }
};
// The running world's cameras, and the stamp of the latest to go live (the newest wins ties).
struct LiveCameras {
    std::vector<LiveCamera> list;
    uint64_t stamp = 0;
};
std::vector<LiveCamera>& Live() {
    return World::Get().Registry<LiveCameras>().list;
}

}  // namespace

VirtualCamera* VirtualCamera::Highest() {
    VirtualCamera* best = nullptr;
    for (const LiveCamera& l : Live()) {
        VirtualCamera* c = l.Get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    // A fresh stamp each time, so re-enabling a camera puts it ahead of others of equal priority.
    stamp_ = ++World::Get().Registry<LiveCameras>().stamp;
    placed_ = false;
    Live().push_back({InstanceId(), Generation()});
}

void VirtualCamera::OnDisable() {
    std::erase_if(Live(), [this](const LiveCamera& l) { return l.Get() == this || !l.Get(); });
}

// Needs a live follow target, which UpdatePose checks before calling.
glm::vec3 VirtualCamera::FollowPoint() const {
    const Transform* t = follow.Get();
    switch (followSpace) {
        case FollowSpace::World:
            return t->position() + followOffset;
        case FollowSpace::Target:
            return t->position() + t->rotation() * followOffset;
        case FollowSpace::TargetYaw: {
            const glm::vec3 f = t->forward();
            // Uses the heading alone, so a target that pitches or rolls does not swing the offset;
            // a forward of +x gives 90 degrees.
            const float yaw = std::atan2(f.x, f.z);  // left-handed: +x is to the right of +z
            const glm::quat q = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
            return t->position() + q * followOffset;
        }
    }
    return t->position();
}

void VirtualCamera::UpdatePose(float dt) {
    // One update per frame: a second call would apply the damping twice.
    if (posedFrame_ == Time::frameCount()) return;
    posedFrame_ = Time::frameCount();
    Transform* self = transform();
    if (follow) {
        const glm::vec3 goal = FollowPoint();
        // The first pose after enabling jumps to the goal instead of gliding in from an old
        // position.
        if (followDamping <= 0.f || !placed_) {
            self->SetPosition(goal);
        } else {
            // Exponential, so the speed of approach does not depend on the frame rate: when dt
            // adds up to followDamping, 1 - e^-3, or 95%, of the gap to a still goal is closed.
            const float k = 1.f - std::exp(-dt * 3.f / followDamping);  // ~95% in followDamping
            self->SetPosition(glm::mix(self->position(), goal, k));
        }
        placed_ = true;
    }
    // Aimed after the move, so the direction is taken from the new position.
    if (lookAt) self->LookAt(lookAt->position() + lookAtOffset);
}

glm::vec3 VirtualCamera::position() const {
    return transform()->position();
}
glm::quat VirtualCamera::rotation() const {
    return transform()->rotation();
}

}  // namespace platform
