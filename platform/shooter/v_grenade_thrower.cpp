/*
 * Throws in two stages. StartThrow checks the interval, stores the target and sets the trigger;
 * Throw, reached from the animation event or at once without an animator, copies the template,
 * launches it at the stored point and lights its fuse. The point is not refreshed in between, so a
 * target that moves meanwhile is not followed.
 */
#include "platform/shooter/v_grenade_thrower.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/v_explosive.h"

namespace platform {

int vGrenadeThrower::ThrowHash() {
    static const int h = Animator::StringToHash("Throw");
    return h;
}

bool vGrenadeThrower::CanThrowAt(float distance) const {
    return grenade && Time::time() >= nextThrowTime_ && distance >= minThrowDistance &&
           distance <= maxThrowDistance;
}

bool vGrenadeThrower::StartThrow(const glm::vec3& target) {
    if (Time::time() < nextThrowTime_) return false;
    // The interval counts from the start of the throw, not from the release.
    nextThrowTime_ = Time::time() + double(throwInterval);
    target_ = target;
    if (Animator* a = GetComponentInChildren<Animator>()) {
        a->SetTrigger(ThrowHash());
    } else {
        Throw();
    }
    return true;
}

void vGrenadeThrower::OnAnimationEvent(const AnimationEvent& e) {
    if (e.functionName == "Throw") Throw();
}

glm::vec3 vGrenadeThrower::LaunchVelocity(const glm::vec3& from, const glm::vec3& target) const {
    const glm::vec3 to = target - from;
    glm::vec3 flat(to.x, 0.f, to.z);
    const float range = glm::length(flat);
    const float a = glm::radians(std::clamp(throwAngle, 5.f, 85.f));
    // A target straight above or below has no horizontal direction, so the facing stands in and a
    // division by zero is avoided.
    const glm::vec3 dir = range > 1e-3f ? flat / range : transform()->forward();
    // The floor keeps g positive when gravity is zero or points up, so the root below stays real.
    const float g = std::max(-Physics::gravity().y, 0.01f);
    // Ballistic speed for the angle: v² = g·x² / (2·cos²a·(x·tan a − y)); out of reach (the
    // denominator at or below 0) throws as hard as allowed.
    const float denom = 2.f * std::cos(a) * std::cos(a) * (range * std::tan(a) - to.y);
    float speed = maxThrowSpeed;
    // At 45 degrees, a level target 10 metres away and g = 9.81 give denom 10 and a speed of about
    // 9.9.
    if (denom > 1e-4f) speed = std::min(std::sqrt(g * range * range / denom), maxThrowSpeed);
    return (dir * std::cos(a) + glm::vec3(0, std::sin(a), 0)) * speed;
}

GameObject* vGrenadeThrower::Throw() {
    GameObject* tpl = grenade.Get();
    if (!tpl) return nullptr;
    const glm::vec3 origin =
        throwPoint ? throwPoint->position() : transform()->TransformPoint(releaseOffset);
    GameObject* g = Instantiate(tpl, origin, glm::quat(1, 0, 0, 0));
    if (!g) return nullptr;
    if (!g->activeSelf()) g->SetActive(true);
    if (auto* rb = g->GetComponent<Rigidbody>()) {
        // Must be off for the launch to work, since a kinematic body is not carried by velocity or
        // gravity.
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
        rb->SetVelocity(LaunchVelocity(origin, target_));
    }
    if (auto* ex = g->GetComponent<vExplosive>()) {
        ex->sender = transform();
        // Lights the fuse even where startFuseOnStart is false.
        ex->StartFuse();
    }
    onThrow.Invoke();
    return g;
}

}  // namespace platform
