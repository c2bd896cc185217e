#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace platform {

struct PhysicsWorldImpl;

class Collider;

// How AddForce is applied: a force (N) or acceleration (m/s²) acts over the next fixed step;
// an impulse (N·s) or velocity change (m/s) acts at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Lets the physics move the object: the first collider on the same object becomes a simulated
// body with this mass (colliders on child objects are not part of it; they follow their
// Transforms). Settings may be changed at any time; they take effect at once.
class Rigidbody : public Component {
  public:
    // Kilograms (default 1; values below 0.0001 are raised to it).
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // A kinematic body follows its Transform and pushes others; forces do not move it.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    // Linear and angular damping per second (defaults 0 and 0.05).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Keeps the body upright (no rotation from contacts or torques).
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // World velocity, m/s; rad/s for the angular one.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` (lowered by `upwardsModifier` metres, which lifts the body),
    // falling linearly from `force` at the centre to 0 at `radius`; nothing beyond the radius.
    // A radius of 0 or less reaches any distance at full force.
    void AddExplosionForce(float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.f, ForceMode mode = ForceMode::Force);

    // True while the simulated body is at rest and not being simulated.
    bool IsSleeping() const;
    void WakeUp();

    // The collider this body moves, or null when the object has none enabled.
    Collider* bodyCollider() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    friend class Collider;
    // Rebuilds the bodies of the object's colliders after a change of settings.
    void Refresh();
    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    // Kept while no body exists so that a set-up before the first step is not lost.
    glm::vec3 velocity_{0.f};
    glm::vec3 angularVelocity_{0.f};
};

}  // namespace platform
