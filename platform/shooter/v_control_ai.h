#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/layer_mask.h"
#include "platform/shooter/v_grenade_thrower.h"
#include "platform/shooter/v_health_controller.h"

namespace platform {

class Transform;

// What an AI is doing (frame lifetime).
enum class AIStates : uint8_t { Idle, Patrol, Chase, Combat, Dead };

// Base of the enemy AI, and its health controller. Each frame it looks for its current target
// (field of view, sight distance, a clear line of sight), hears shots within hearingRadius, and
// idles, patrols, chases or fights; it walks only through its NavMeshAgent, so it never leaves
// the navigation mesh, and never into its target's capsule. The melee and shooter controllers fill
// in the fight. Lives with its object.
class vControlAI : public vHealthController {
  public:
    // Perception.
    float fieldOfView = 110.f;      // full angle, degrees
    float maxSightDistance = 20.f;  // metres
    float hearingRadius = 15.f;     // shots nearer than this are heard, metres
    float eyeHeight = 1.6f;         // above the object's origin, metres
    // Layers that block the line of sight (walls and crates).
    uint32_t obstacleLayer = LayerMask::kDefaultRaycastLayers;
    // Seconds a lost target is still hunted at its last known position.
    float lostTargetTime = 5.f;

    // Movement (metres per second) and turning in a fight (degrees per second).
    float patrolSpeed = 1.5f;
    float chaseSpeed = 3.5f;
    float turnSpeed = 360.f;
    // Patrol points from the map, walked in order and round again; none: the AI idles.
    std::vector<glm::vec3> patrolPoints;
    // Seconds waited at each patrol point.
    float patrolWaitTime = 2.f;

    // Set while the game plays a move of its own: the AI neither moves nor attacks.
    bool customAction = false;
    // The AI's movement this frame in its own axes, 1 at chase speed (x right, z forward).
    glm::vec3 input{0.f};

    // Raised at each attack (a strike, a shot) and when a noise or a hit startles an AI that
    // had not spotted anyone.
    Notification<> onAttack;
    Notification<> onScared;

    // Hashes of the animator parameters the AI drives.
    static int IsWalkingHash();  // bool "IsWalking"
    static int AttackHash();     // trigger "Attack"
    static int IsDeadHash();     // bool "IsDead"

    // The one the AI hunts (usually the player); null: nobody.
    virtual void SetCurrentTarget(Transform* target);
    Transform* currentTarget() const { return currentTarget_.Get(); }
    AIStates currentState() const { return state_; }
    // Whether the target was in sight at the last perception step.
    bool canSeeTarget() const { return canSeeTarget_; }
    const glm::vec3& lastTargetPosition() const { return lastTargetPosition_; }
    // The line-of-sight test on its own: in view, in range, nothing in between.
    bool CanSee(const Transform* target) const;
    // The point of a target the AI looks and aims at (the middle of its body).
    static glm::vec3 TargetCentre(const Transform* target);

    NavMeshAgent* agent() const { return agent_.Get(); }
    Animator* animator() const { return animator_.Get(); }
    // The grenade thrower on the same object, if any: used on targets in sight and in its range.
    vGrenadeThrower* grenadeThrower() const { return thrower_.Get(); }

    // Every AI within its hearing radius of `position` hears a shot fired by `shooter`.
    static void HearShot(const glm::vec3& position, const Transform* shooter);
    // Alerts the AI to a noise or a hit at `position`.
    virtual void OnHeard(const glm::vec3& position);

    void TakeDamage(const vDamage* damage) override;
    void Start() override;
    void Update() override;
    // After the navigation step: keeps the AI's capsule out of its target's.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // One frame of the AI (perception, then the behaviour of the state).
    virtual void UpdateAI();
    virtual void UpdatePerception();
    virtual void Idle();
    virtual void Patrol();
    virtual void Chase();
    // The fight once the target is near; the base only faces it.
    virtual void Combat();
    // Distance at which the AI stops chasing and fights, metres.
    virtual float CombatDistance() const { return 2.f; }
    void OnDeath() override;

    // Walks towards `point` at `speed`, planning again only when the point moved.
    void MoveTo(const glm::vec3& point, float speed, float stoppingDistance = 0.f);
    void Stop();
    // Turns on the spot towards `point`; true once facing it within `toleranceDegrees`.
    bool FaceTowards(const glm::vec3& point, float toleranceDegrees = 10.f);
    float DistanceToTarget() const;
    void SetState(AIStates s) { state_ = s; }

  private:
    void UpdateInput();
    // The crowd that walks the AI knows nothing of its target, so a chase can carry the AI
    // into the target's capsule; this puts it back to touching distance (a warp of the agent).
    void KeepOutOfTarget();
    Ref<Transform> currentTarget_;
    Ref<NavMeshAgent> agent_;
    Ref<Animator> animator_;
    Ref<vGrenadeThrower> thrower_;
    AIStates state_ = AIStates::Idle;
    bool canSeeTarget_ = false;
    bool alerted_ = false;  // hunting: saw, heard or was hit by someone
    glm::vec3 lastTargetPosition_{0.f};
    double lastSeenTime_ = -1e9;
    glm::vec3 plannedDestination_{1e9f};
    bool hasPlan_ = false;
    int patrolIndex_ = 0;
    double patrolWaitUntil_ = -1.0;
    bool walkingParam_ = false;
};

}  // namespace platform
