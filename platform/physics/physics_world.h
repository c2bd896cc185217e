#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/world.h"

namespace platform {

class Collider;
class CharacterController;
class Rigidbody;
struct PhysicsWorldImpl;
struct RaycastHit;
enum class CollisionFlags : uint8_t;
enum class QueryTriggerInteraction;

// The physics world of the running engine: one at a time, made by whoever sets up the engine
// (the app, a test fixture) after the Engine and destroyed before it. It joins the frame as an
// engine system: each fixed step (scaled time, so a time scale of 0 stops it) it moves
// static and kinematic bodies to their Transforms, simulates, writes dynamic bodies back to
// their Transforms and delivers trigger enter / exit. Colliders enabled before the world
// exists join it when it is made.
class PhysicsWorld final : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or null.
    static PhysicsWorld* Current();

    int SystemOrder() const override { return -100; }
    void FixedStep(float dt) override;

    // Number of colliders in the world (frame lifetime).
    int BodyCount() const;

    // Queries (Physics:: forwards to these; see physics.h).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) const;
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                   std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                   QueryTriggerInteraction triggers) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    RaycastHit& hit, float maxDistance, uint32_t layerMask,
                    QueryTriggerInteraction triggers) const;
    int OverlapSphere(const glm::vec3& centre, float radius, std::vector<Collider*>& out,
                      uint32_t layerMask, QueryTriggerInteraction triggers) const;
    void SyncTransforms();

  private:
    // This world is its engine's current physics until it goes (a later one replaces it).
    SystemRegistration<PhysicsWorld> current_{this,
                                              SystemRegistration<PhysicsWorld>::Restore::kNone};
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    void Register(Collider* c);
    // Takes the collider out; every trigger pair it was part of reports its exit now (unless
    // told not to).
    void Unregister(Collider* c, bool deliverExits = true);
    // Re-creates the collider's body (new shape, trigger flag or rigid body settings).
    void Rebuild(Collider* c);
    CollisionFlags MoveCharacter(CharacterController* cc, const glm::vec3& delta);
    glm::vec3 BodyVelocity(const Rigidbody* rb, bool angular) const;
    void SetBodyVelocity(Rigidbody* rb, const glm::vec3& v, bool angular);
    void ApplyForce(Rigidbody* rb, const glm::vec3& f, int mode, bool torque);
    bool BodySleeping(const Rigidbody* rb) const;
    void WakeBody(Rigidbody* rb);
    // World centre of the body's collider.
    glm::vec3 BodyCentre(const Rigidbody* rb) const;
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace platform
