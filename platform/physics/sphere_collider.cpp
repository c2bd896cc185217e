/*
 * Keeps a sphere's radius and reports it as a collider shape; setting an equal radius does not
 * mark the shape dirty.
 */
#include "platform/physics/sphere_collider.h"

namespace platform {

void SphereCollider::SetRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    MarkShapeDirty();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace platform
