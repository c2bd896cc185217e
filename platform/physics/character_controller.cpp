#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"

namespace platform {

void CharacterController::SetHeight(float h) {
    if (height_ == std::max(h, 0.f)) return;  // the game sets it every frame
    height_ = std::max(h, 0.f);
    MarkShapeDirty();
}

void CharacterController::SetRadius(float r) {
    if (radius_ == std::max(r, 0.f)) return;
    radius_ = std::max(r, 0.f);
    MarkShapeDirty();
}

CollisionFlags CharacterController::Move(const glm::vec3& delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        flags_ = CollisionFlags::None;
        return flags_;
    }
    if (!isActiveAndEnabled()) {
        // A switched-off controller is not in the world; moving it would skip every wall.
        flags_ = CollisionFlags::None;
        return flags_;
    }
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        // Without a world there is nothing to collide with.
        flags_ = CollisionFlags::None;
        transform()->SetPosition(transform()->position() + delta);
        return flags_;
    }
    if (glm::length(delta) < minMoveDistance_) {
        flags_ = CollisionFlags::None;
        velocity_ = glm::vec3(0.f);
        return flags_;
    }
    flags_ = w->MoveCharacter(this, delta);
    return flags_;
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = std::max(height_, 2.f * radius_);
    s.direction = 1;
    return s;
}

}  // namespace platform
