/*
 * Holds the settings of a simulated body and passes motion requests to the current physics world.
 * A setter that changes a value stores it and then has the world rebuild the object's colliders,
 * while velocities, forces and sleep calls go straight to the world. The world is looked up on
 * each call and may be null: settings and velocities are then just stored, and forces are dropped.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace platform {

void Rigidbody::SetMass(float mass) {
    // Compared after clamping, so a second SetMass(0) finds the stored 0.0001 and skips the
    // rebuild.
    if (mass_ == std::max(mass, 1e-4f)) return;
    mass_ = std::max(mass, 1e-4f);
    Refresh();
}
void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    Refresh();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    Refresh();
}
void Rigidbody::SetDrag(float drag) {
    if (drag_ == std::max(drag, 0.f)) return;
    drag_ = std::max(drag, 0.f);
    Refresh();
}
void Rigidbody::SetAngularDrag(float drag) {
    if (angularDrag_ == std::max(drag, 0.f)) return;
    angularDrag_ = std::max(drag, 0.f);
    Refresh();
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    Refresh();
}

glm::vec3 Rigidbody::velocity() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->BodyVelocity(this, false) : velocity_;
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
    // Stored even when a world exists, but this copy is the last value set, not the simulated one;
    // velocity() reads it only without a world.
    velocity_ = v;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetBodyVelocity(this, v, false);
}
glm::vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->BodyVelocity(this, true) : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    angularVelocity_ = v;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetBodyVelocity(this, v, true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The mode crosses as a plain int, so the order of ForceMode's values matters to ApplyForce.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ApplyForce(this, force, int(mode), false);
}
void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ApplyForce(this, torque, int(mode), true);
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return;
    const glm::vec3 centre = w->BodyCentre(this);
    // Only the direction uses the lowered origin; distance and falloff use the real position. With
    // the blast at zero, centre (3,0,0), lift 4, radius 6 and force 100, the direction is
    // (0.6,0.8,0), the falloff 0.5 and the push (30,40,0).
    const glm::vec3 origin = position - glm::vec3(0.f, upwardsModifier, 0.f);
    glm::vec3 away = centre - origin;
    const float dist = glm::length(glm::vec3(centre - position));
    if (radius > 0.f && dist > radius) return;
    const float falloff = radius > 0.f ? 1.f - dist / radius : 1.f;
    const float len = glm::length(away);
    // A body exactly at the blast is thrown straight up rather than along a zero vector.
    away = len > 1e-5f ? away / len : glm::vec3(0.f, 1.f, 0.f);
    AddForce(away * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->BodySleeping(this);
}
void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->WakeBody(this);
}

Collider* Rigidbody::bodyCollider() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    for (auto& c : go->components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        // Component order decides which collider wins. A CharacterController is also a Collider,
        // so it has to be excluded explicitly.
        if (col && col->isActiveAndEnabled() && !dynamic_cast<CharacterController*>(col))
            return col;
    }
    return nullptr;
}

void Rigidbody::OnEnable() {
    Refresh();
}
void Rigidbody::OnDisable() {
    Refresh();
}

void Rigidbody::Refresh() {
    PhysicsWorld* w = PhysicsWorld::Current();
    GameObject* go = gameObject();
    if (!w || !go) return;
    // Covers every collider on the object, disabled ones and character controllers included, not
    // just bodyCollider().
    for (auto& c : go->components())
        if (auto* col = dynamic_cast<Collider*>(c.get())) w->Rebuild(col);
}

}  // namespace platform
