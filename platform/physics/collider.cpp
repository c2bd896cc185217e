/*
 * Ties a collider's life to the current physics world: enabling registers it, while disabling,
 * destroying or deleting it unregisters it. Setters store a new value and then ask the world for a
 * rebuild, skipping both when nothing changed. Each world call is skipped when no world is
 * current.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::~Collider() {
    // Normally gone already (OnDisable); a half-destroyed collider is not shown to callbacks.
    if (slot_.body)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeDirty();
}

void Collider::SetCenter(const glm::vec3& c) {
    if (center_ == c) return;
    center_ = c;
    MarkShapeDirty();
}

void Collider::SetBounciness(float b) {
    if (bounciness_ == b) return;
    bounciness_ = b;
    MarkShapeDirty();
}

void Collider::SetFriction(float f) {
    if (friction_ == f) return;
    friction_ = f;
    MarkShapeDirty();
}

// The body must name this collider as its bodyCollider, so among several colliders on one object
// at most one gets a non-null result.
Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb && rb->bodyCollider() == this ? rb : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(this);
    // Another collider of the object may have been moving a rigid body in its stead.
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->Refresh();
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) rb->Refresh();
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(this);
}

// Without a current world only the field keeps the change; Shape() reads it when next called.
void Collider::MarkShapeDirty() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Rebuild(this);
}

void Collider::AppendWorldTriangles(TriangleMesh& out) const {
    const Transform* t = transform();
    if (!t) return;
    const glm::mat4 m = t->localToWorldMatrix();
    const ColliderShape s = Shape();
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            out.AppendBox(center_, s.size, m);
            break;
        case ColliderShape::Kind::Sphere:
            // The bounding cube has the diameter as its side: radius 0.5 gives 1 × 1 × 1.
            out.AppendBox(center_, glm::vec3(2.f * s.radius), m);
            break;
        case ColliderShape::Kind::Capsule: {
            glm::vec3 size(2.f * s.radius);
            // The clamp keeps the index inside the vector. Height never counts as less than the
            // diameter: radius 0.5 and height 2 along Y give 1 × 2 × 1, height 0.4 gives 1 × 1 ×
            // 1.
            size[std::clamp(s.direction, 0, 2)] = std::max(s.height, 2.f * s.radius);
            out.AppendBox(center_, size, m);
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (s.mesh) out.Append(*s.mesh, m);
            break;
    }
}

}  // namespace platform
