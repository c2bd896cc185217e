/*
 * Describes a box by its full local size and asks for a rebuild only when that size changes.
 */
#include "platform/physics/box_collider.h"

namespace platform {

void BoxCollider::SetSize(const glm::vec3& s) {
    if (size_ == s) return;
    size_ = s;
    MarkShapeDirty();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace platform
