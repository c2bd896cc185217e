/*
 * Turns a shot request into one ray, damage and notifications. Shoot checks the interval and the
 * magazine, picks origin and direction, and hands over to ApplyHit, which uses FirstHit to find
 * the struck collider and damages a health controller on it or its parents. The time of the last
 * attempt is shared by real shots and empty clicks, so both keep the same rhythm. The report of
 * the last hit is filled before the hit notification, whose listeners can read it.
 */
#include "platform/shooter/v_shooter_weapon_base.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/shooter/v_control_ai.h"
#include "platform/shooter/v_health_controller.h"

namespace platform {

namespace {
// Hits of the bullet being cast; reused so that a shot allocates nothing once warm.
std::vector<RaycastHit>& HitScratch() {
    // One buffer serves every weapon, so a hit that is needed later must be copied out before the
    // next cast, as FirstHit does.
    static std::vector<RaycastHit> hits;
    return hits;
}

// A unit vector within `degrees` of `dir` (uniform over the disc of the cone's end).
glm::vec3 Scatter(const glm::vec3& dir, float degrees) {
    // Written as a negation so that NaN also returns the direction unchanged.
    if (!(degrees > 0.f)) return dir;
    // The helper must not be parallel to `dir`, or the cross product would be zero and could not
    // be normalized; near-vertical directions therefore use the x axis.
    const glm::vec3 helper = std::abs(dir.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 right = glm::normalize(glm::cross(helper, dir));
    const glm::vec3 up = glm::cross(dir, right);
    // The disc lies one unit ahead, so its radius is the tangent of the angle: 45 degrees gives
    // radius 1. The cap at 89 keeps the tangent finite and positive.
    const glm::vec2 d =
        Random::InsideUnitCircle() * std::tan(glm::radians(std::min(degrees, 89.f)));
    return glm::normalize(dir + right * d.x + up * d.y);
}
}  // namespace

glm::vec3 vShooterWeaponBase::MuzzlePosition() const {
    if (Transform* m = muzzle.Get()) return m->position();
    return transform()->position();
}

glm::vec3 vShooterWeaponBase::MuzzleForward() const {
    if (Transform* m = muzzle.Get()) return m->forward();
    return transform()->forward();
}

bool vShooterWeaponBase::IntervalPassed() const {
    // A microsecond of slack so that frame steps summing to the interval count as reaching it.
    return Time::time() - lastShotTime_ >= double(shootFrequency) - 1e-6;
}

float vShooterWeaponBase::DamageAtDistance(float distance) const {
    if (distance <= minDamageDistance) return float(maxDamage);
    if (distance >= maxDamageDistance) return float(minDamage);
    // Here maxDamageDistance > minDamageDistance, so the span is never 0.
    const float t = (distance - minDamageDistance) / (maxDamageDistance - minDamageDistance);
    // With the default fields, 12 metres gives t = 0.5 and 15 + (7 - 15) * 0.5 = 11 points.
    return float(maxDamage) + (float(minDamage) - float(maxDamage)) * t;
}

bool vShooterWeaponBase::Shoot(const glm::vec3& aimPosition, Transform* sender,
                               const std::function<void(bool)>& onResult) {
    if (!IntervalPassed()) {
        if (onResult) onResult(false);
        return false;
    }
    // Stamped before the magazine check, so that holding the trigger on an empty magazine clicks
    // once per interval and not on each call.
    lastShotTime_ = Time::time();
    if (ammo <= 0) {
        onEmptyClip.Invoke();
        if (onResult) onResult(false);
        return false;
    }
    --ammo;
    onShot.Invoke();

    const glm::vec3 origin = rayOrigin ? rayOrigin->position() : MuzzlePosition();
    glm::vec3 dir = aimPosition - origin;
    const float len = glm::length(dir);
    // Aiming at the muzzle itself (or a broken aim point) shoots straight ahead.
    dir = (len > 1e-4f && std::isfinite(len)) ? dir / len : MuzzleForward();
    ApplyHit(origin, Scatter(dir, dispersion), sender ? sender : transform());
    // Reported from the muzzle even when the ray starts at `rayOrigin`, and whether or not the
    // bullet hit anything.
    vControlAI::HearShot(MuzzlePosition(), sender ? sender : transform());
    if (onResult) onResult(true);
    return true;
}

bool vShooterWeaponBase::IsIgnored(const Collider* collider, const Transform* sender) const {
    const GameObject* go = collider->gameObject();
    if (sender && collider->transform()->IsChildOf(sender)) return true;
    for (const auto& tag : ignoreTags)
        if (go->CompareTag(tag)) return true;
    return false;
}

bool vShooterWeaponBase::FirstHit(const glm::vec3& origin, const glm::vec3& direction,
                                  const Transform* sender, RaycastHit& hit) const {
    auto& hits = HitScratch();
    Physics::RaycastAll(origin, direction, hits, range, hitLayer, QueryTriggerInteraction::Ignore);
    // The first accepted entry wins without comparing distances, so this relies on RaycastAll
    // listing nearer hits first.
    for (const RaycastHit& h : hits) {
        if (!h.collider || IsIgnored(h.collider, sender)) continue;
        hit = h;
        return true;
    }
    return false;
}

bool vShooterWeaponBase::ApplyHit(const glm::vec3& origin, const glm::vec3& direction,
                                  Transform* sender) {
    RaycastHit hit;
    if (!FirstHit(origin, direction, sender, hit)) return false;
    Collider* target = hit.collider;
    const glm::vec3 point = hit.point;
    // Replaces the whole report, so flags of an earlier bullet don't carry over; a miss returns
    // above and leaves the old report.
    lastHit_ = HitReport{.normal = hit.normal};
    if (auto* health = target->GetComponentInParent<vHealthController>()) {
        // Read before the damage, so that hitting an already dead character doesn't count as a
        // kill.
        const bool wasAlive = !health->isDead();
        const vDamage damage{.damageValue = DamageAtDistance(hit.distance),
                             .sender = Ref<Transform>(sender),
                             .hitPosition = point,
                             .damageType = damageType};
        health->TakeDamage(&damage);
        lastHit_.character = true;
        lastHit_.killed = wasAlive && health->isDead();
    }
    onHit.Invoke(target, point);
    return true;
}

}  // namespace platform
