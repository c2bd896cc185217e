/*
 * Drives a shooter AI: each Update refreshes what it sees, picks combat, chase, patrol or idle,
 * runs that behaviour and derives the animation input from the agent's velocity. Sight, heard
 * shots and damage feed one shared memory (alerted_, lastTargetPosition_, lastSeenTime_), which
 * Chase follows once the target is out of view. MoveTo and Stop share hasPlan_, so paths are
 * planned or reset only when needed. LateUpdate then moves the AI out of its target's capsule.
 * HearShot reaches the AIs through a list that OnEnable and OnDisable maintain.
 */
#include "platform/shooter/v_control_ai.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace platform {

namespace {
// AIs that hear shots; kept by OnEnable / OnDisable (main thread only).
struct LiveAIList {
    std::vector<vControlAI*> ais;
};
std::vector<vControlAI*>& LiveAIs() {
    return World::Get().Registry<LiveAIList>().ais;
}
// Shared by all sight checks so its capacity is reused; the contents last only until the next
// CanSee.
std::vector<RaycastHit>& SightScratch() {
    static std::vector<RaycastHit> hits;
    return hits;
}
// Brings an angle into [-180, 180) so that turns go the short way: 350 becomes fmod(530, 360) -
// 180 = -10. fmod keeps the sign of its input, hence the added 360 for negative results.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.f, 360.f);
    if (d < 0.f) d += 360.f;
    return d - 180.f;
}
// Moving the destination less than this keeps the current path (re-planning is the costly part).
constexpr float kReplanDistance = 0.5f;
}  // namespace

int vControlAI::IsWalkingHash() {
    static const int h = Animator::StringToHash("IsWalking");
    return h;
}
int vControlAI::AttackHash() {
    static const int h = Animator::StringToHash("Attack");
    return h;
}
int vControlAI::IsDeadHash() {
    static const int h = Animator::StringToHash("IsDead");
    return h;
}

void vControlAI::SetCurrentTarget(Transform* target) {
    currentTarget_ = target;
}

glm::vec3 vControlAI::TargetCentre(const Transform* target) {
    if (!target) return glm::vec3(0.f);
    if (auto* cc = target->GetComponent<CharacterController>())
        return target->TransformPoint(cc->center());
    return target->position();
}

bool vControlAI::CanSee(const Transform* target) const {
    if (!target || !target->gameObject()->activeInHierarchy()) return false;
    const Transform* self = transform();
    const glm::vec3 eye = self->position() + glm::vec3(0, eyeHeight, 0);
    const glm::vec3 to = TargetCentre(target) - eye;
    const float dist = glm::length(to);
    // Written as a negated test so that a NaN distance counts as unseen.
    if (!(dist <= maxSightDistance)) return false;
    if (dist < 1e-3f) return true;
    const glm::vec3 flat(to.x, 0.f, to.z);
    const float flatLen = glm::length(flat);
    // The view angle is judged on the ground plane, so height does not count. A target straight
    // above or below has no flat direction and skips the test.
    if (flatLen > 1e-3f) {
        glm::vec3 fwd = self->forward();
        fwd.y = 0.f;
        const float fwdLen = glm::length(fwd);
        if (fwdLen > 1e-4f) {
            const float cosHalf =
                std::cos(glm::radians(std::clamp(fieldOfView, 0.f, 360.f) * 0.5f));
            // A field of view of 90 gives cos 45 = 0.707; a target 50 degrees to the side scores
            // 0.643 and is not seen.
            if (glm::dot(fwd / fwdLen, flat / flatLen) < cosHalf) return false;
        }
    }
    auto& hits = SightScratch();
    Physics::RaycastAll(eye, to / dist, hits, dist, obstacleLayer, QueryTriggerInteraction::Ignore);
    // The first hit outside the AI's own hierarchy decides, which needs the hits in order of
    // distance: the target's collider means seen, another one blocks the view. With no such hit
    // the line is clear.
    for (const RaycastHit& h : hits) {
        if (!h.collider) continue;
        const Transform* ht = h.collider->transform();
        if (ht->IsChildOf(self)) continue;
        return ht->IsChildOf(target);
    }
    return true;
}

float vControlAI::DistanceToTarget() const {
    const Transform* t = currentTarget_.Get();
    // No target reads as very far away, so range checks fail without a null test of their own.
    if (!t) return 1e9f;
    return glm::length(t->position() - transform()->position());
}

void vControlAI::HearShot(const glm::vec3& position, const Transform* shooter) {
    auto& ais = LiveAIs();
    const Transform* shooterRoot = shooter;
    while (shooterRoot && shooterRoot->parent()) shooterRoot = shooterRoot->parent();
    // The side is read from the root of the shooter's hierarchy, so a child object passed as the
    // shooter still counts for its owner.
    const std::string* shooterTag = shooterRoot ? &shooterRoot->gameObject()->tag() : nullptr;
    // By index: a listener of onScared may switch an AI off, which edits the list.
    for (size_t i = 0; i < ais.size(); ++i) {
        vControlAI* ai = ais[i];
        if (ai->isDead() || !ai->enabled()) continue;
        const Transform* self = ai->transform();
        if (shooter && shooter->IsChildOf(self)) continue;
        // The AI's own side (same tag) does not startle it.
        if (shooterTag && *shooterTag != "Untagged" && ai->CompareTag(*shooterTag)) continue;
        if (glm::length(self->position() - position) <= ai->hearingRadius) ai->OnHeard(position);
    }
}

void vControlAI::OnHeard(const glm::vec3& position) {
    if (isDead()) return;
    // Fires only on the step from calm to alerted; later shots just move the remembered position.
    // While the target is in view, sight keeps that memory and the sound does not overwrite it.
    if (!alerted_ && !canSeeTarget_) onScared.Invoke();
    alerted_ = true;
    if (!canSeeTarget_) {
        lastTargetPosition_ = position;
        lastSeenTime_ = Time::time();
    }
}

void vControlAI::TakeDamage(const vDamage* damage) {
    // The base handles the hit first, so isDead() below is asked with its effect included.
    vHealthController::TakeDamage(damage);
    if (!damage || isDead()) return;
    const Transform* from = damage->sender.Get();
    OnHeard(from ? from->position() : damage->hitPosition);
}

void vControlAI::Start() {
    vHealthController::Start();
    agent_ = GetComponent<NavMeshAgent>();
    animator_ = GetComponentInChildren<Animator>(true);
    thrower_ = GetComponent<vGrenadeThrower>();
    if (NavMeshAgent* a = agent_.Get()) a->SetSpeed(patrolSpeed);
}

void vControlAI::OnEnable() {
    auto& ais = LiveAIs();
    // A second entry would make the AI react twice to the same shot.
    if (std::find(ais.begin(), ais.end(), this) == ais.end()) ais.push_back(this);
}

void vControlAI::OnDisable() {
    // The list holds raw pointers that HearShot dereferences, so a disabled AI must leave it.
    std::erase(LiveAIs(), this);
}

void vControlAI::Update() {
    UpdateAI();
}

void vControlAI::LateUpdate() {
    KeepOutOfTarget();
}

void vControlAI::KeepOutOfTarget() {
    const Transform* target = currentTarget_.Get();
    if (!target || isDead()) return;
    const auto* mine = GetComponent<CharacterController>();
    const auto* theirs = target->GetComponent<CharacterController>();
    if (!mine || !theirs || !mine->enabled() || !theirs->enabled()) return;
    Transform* self = transform();
    const glm::vec3 here = self->TransformPoint(mine->center());
    const glm::vec3 there = target->TransformPoint(theirs->center());
    // Only capsules that share some height can touch.
    const float reach = 0.5f * (std::max(mine->height(), 2.f * mine->radius()) +
                                std::max(theirs->height(), 2.f * theirs->radius()));
    // reach is half of both heights added, each at least twice its radius. Two capsules of height
    // 1.8 and radius 0.3 give 1.8, so centres 2 apart vertically cannot touch.
    if (std::abs(here.y - there.y) >= reach) return;
    glm::vec3 away = here - there;
    away.y = 0.f;
    // Touching, not the skin apart that a sweep keeps: a target walking up to the AI does not
    // push it away.
    const float room = mine->radius() + theirs->radius();
    const float d = glm::length(away);
    if (d >= room) return;
    // Nearly coincident centres give no direction to push in, so the AI backs away from its own
    // facing, or along +Z if that is vertical.
    glm::vec3 dir = d > 1e-4f ? away / d : -self->forward();
    dir.y = 0.f;
    if (glm::length(dir) < 1e-4f) dir = glm::vec3(0.f, 0.f, 1.f);
    // Radii of 0.3 and 0.4 make room 0.7; at a distance of 0.5 the AI moves by the missing 0.2.
    const glm::vec3 to = self->position() + glm::normalize(dir) * (room - d);
    // A walking AI goes only where its mesh reaches; a place off it keeps it where it is.
    if (NavMeshAgent* a = agent_.Get(); a && a->isActiveAndEnabled())
        a->Warp(to);
    else
        self->SetPosition(to);
}

void vControlAI::UpdatePerception() {
    canSeeTarget_ = CanSee(currentTarget_.Get());
    // CanSee returns false for a null target, so the dereference below is covered.
    if (canSeeTarget_) {
        alerted_ = true;
        lastTargetPosition_ = currentTarget_->position();
        lastSeenTime_ = Time::time();
    } else if (alerted_ && Time::time() - lastSeenTime_ > double(lostTargetTime)) {
        // With lostTargetTime 5, a target last seen or heard at time 10 is given up once the time
        // passes 15.
        alerted_ = false;
    }
}

void vControlAI::UpdateAI() {
    if (isDead()) return;
    UpdatePerception();
    // Perception has already run, so the memory stays current during a custom action; state_ keeps
    // its last value.
    if (customAction) {
        Stop();
        UpdateInput();
        return;
    }
    // Separate from the state choice below, so a throw can start in the same frame as combat or
    // chase.
    if (vGrenadeThrower* thrower = thrower_.Get(); thrower && canSeeTarget_) {
        Transform* target = currentTarget_.Get();
        if (thrower->CanThrowAt(DistanceToTarget())) thrower->StartThrow(target->position());
    }
    // The order sets the priority. A visible target beyond combat range falls through to Chase,
    // because seeing it has set alerted_.
    if (canSeeTarget_ && DistanceToTarget() <= CombatDistance()) {
        state_ = AIStates::Combat;
        Combat();
    } else if (alerted_) {
        state_ = AIStates::Chase;
        Chase();
    } else if (!patrolPoints.empty()) {
        state_ = AIStates::Patrol;
        Patrol();
    } else {
        state_ = AIStates::Idle;
        Idle();
    }
    UpdateInput();
}

void vControlAI::Idle() {
    Stop();
}

void vControlAI::Patrol() {
    // The modulo keeps the index valid if the list has shrunk; the list must not be empty, which
    // UpdateAI checks.
    const glm::vec3& point = patrolPoints[size_t(patrolIndex_) % patrolPoints.size()];
    glm::vec3 flat = point - transform()->position();
    flat.y = 0.f;
    if (glm::length(flat) > 0.6f) {
        patrolWaitUntil_ = -1.0;
        MoveTo(point, patrolSpeed);
        return;
    }
    Stop();
    const double now = Time::time();
    // A negative value means no wait is running. Arriving at time 20 with a wait of 3 sets 23, and
    // the index advances once that time is reached.
    if (patrolWaitUntil_ < 0.0) patrolWaitUntil_ = now + double(patrolWaitTime);
    if (now >= patrolWaitUntil_) {
        patrolIndex_ = (patrolIndex_ + 1) % int(patrolPoints.size());
        patrolWaitUntil_ = -1.0;
    }
}

void vControlAI::Chase() {
    const glm::vec3 goal = canSeeTarget_ ? currentTarget_->position() : lastTargetPosition_;
    glm::vec3 flat = goal - transform()->position();
    flat.y = 0.f;
    if (!canSeeTarget_ && glm::length(flat) < 0.6f) {
        // Reached where the target was last seen or heard: look around until it is given up.
        Stop();
        transform()->Rotate({0.f, turnSpeed * 0.25f * Time::deltaTime(), 0.f}, true);
        return;
    }
    // With a combat distance of 10 the agent stops at 8, inside the range where UpdateAI picks
    // Combat. A remembered position is approached fully, as the search above starts only within
    // 0.6 of it.
    MoveTo(goal, chaseSpeed, canSeeTarget_ ? CombatDistance() * 0.8f : 0.f);
}

void vControlAI::Combat() {
    Stop();
    if (Transform* t = currentTarget_.Get()) FaceTowards(t->position());
}

void vControlAI::OnDeath() {
    state_ = AIStates::Dead;
    Stop();
    // UpdateAI returns at once for a dead AI, so nothing there would clear the input later.
    input = glm::vec3(0.f);
    if (Animator* a = animator_.Get()) {
        a->SetBool(IsDeadHash(), true);
        a->SetBool(IsWalkingHash(), false);
    }
    walkingParam_ = false;
}

void vControlAI::MoveTo(const glm::vec3& point, float speed, float stoppingDistance) {
    NavMeshAgent* a = agent_.Get();
    if (!a || !a->isActiveAndEnabled()) return;
    if (a->speed() != speed) a->SetSpeed(speed);
    if (a->stoppingDistance() != stoppingDistance) a->SetStoppingDistance(stoppingDistance);
    if (a->isStopped()) a->SetIsStopped(false);
    // Compared with the planned destination, not the last point, so small moves add up: three
    // steps of 0.2 the same way make 0.6 and re-plan. A failed SetDestination leaves hasPlan_
    // false, so the next call tries again.
    if (!hasPlan_ || glm::length(point - plannedDestination_) > kReplanDistance) {
        hasPlan_ = a->SetDestination(point);
        plannedDestination_ = point;
    }
}

void vControlAI::Stop() {
    // Callers stop every frame; without a plan from MoveTo the agent's path is left alone.
    if (!hasPlan_) return;
    hasPlan_ = false;
    if (NavMeshAgent* a = agent_.Get()) a->ResetPath();
}

bool vControlAI::FaceTowards(const glm::vec3& point, float toleranceDegrees) {
    Transform* self = transform();
    const glm::vec3 to = point - self->position();
    if (glm::length(glm::vec2(to.x, to.z)) < 1e-4f) return true;
    const glm::vec3 f = self->forward();
    const float current = glm::degrees(std::atan2(f.x, f.z));
    const float wanted = glm::degrees(std::atan2(to.x, to.z));
    const float delta = WrapDegrees(wanted - current);
    // At turnSpeed 180 and a frame of 0.1 s the step is 18 degrees: a delta of 50 turns 18 and
    // leaves 32, which is what the tolerance is compared with.
    const float step = turnSpeed * Time::deltaTime();
    const float turn = std::clamp(delta, -step, step);
    if (turn != 0.f) self->SetRotation(EulerToQuat({0.f, current + turn, 0.f}));
    return std::abs(delta - turn) <= toleranceDegrees;
}

void vControlAI::UpdateInput() {
    const NavMeshAgent* a = agent_.Get();
    if (!a || chaseSpeed <= 1e-4f) {
        input = glm::vec3(0.f);
    } else {
        // Local velocity as a share of chase speed: moving at 2 with chaseSpeed 4 gives length
        // 0.5. The branch above keeps a near-zero chaseSpeed out of the division.
        input = transform()->InverseTransformDirection(a->velocity()) / chaseSpeed;
    }
    const bool walking = glm::length(input) > 0.1f;
    // The animator is written only on a change, so walkingParam_ must match its bool; OnDeath
    // resets both.
    if (walking != walkingParam_) {
        walkingParam_ = walking;
        if (Animator* an = animator_.Get()) an->SetBool(IsWalkingHash(), walking);
    }
}

}  // namespace platform
