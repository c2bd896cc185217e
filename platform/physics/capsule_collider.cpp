/*
 * Describes a capsule by radius, full height and axis; a setter given the value already held
 * returns before asking for a rebuild.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

namespace platform {

void CapsuleCollider::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    MarkShapeDirty();
}

// Compares the clamped axis, so 5 on a Z capsule becomes 2 and changes nothing.
void CapsuleCollider::SetDirection(int axis) {
    if (direction_ == std::clamp(axis, 0, 2)) return;
    direction_ = std::clamp(axis, 0, 2);
    MarkShapeDirty();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace platform
