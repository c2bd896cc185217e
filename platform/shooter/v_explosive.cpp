/*
 * Turns a fuse or a direct call into a single blast. Explode first gathers the health controllers
 * with their distances and the rigid bodies, then deals damage, pushes the bodies, raises
 * onExplode and last asks for the object's removal. One flag, set before any of this, makes the
 * blast happen once whichever route gets there first.
 */
#include "platform/shooter/v_explosive.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/v_damage.h"
#include "platform/shooter/v_health_controller.h"

namespace platform {

void vExplosive::Start() {
    if (startFuseOnStart) StartFuse();
}

void vExplosive::StartFuse() {
    // A thrower calls this on a copy whose own Start may call it too; the second call must not
    // schedule another blast.
    if (fuseRunning_ || exploded_) return;
    fuseRunning_ = true;
    Invoke(&vExplosive::Explode, std::max(timeToExplode, 0.f));
}

// With damage 100 and radii 1 and 5, a distance of 3 gives 100 * (5 - 3) / (5 - 1) = 50.
float vExplosive::DamageAtDistance(float distance) const {
    const float outer = std::max(maxExplosionRadius, 0.f);
    // Keeps inner at or below outer: an inner radius of 6 with an outer of 5 gives full damage up
    // to 5 and none beyond.
    const float inner = std::clamp(minExplosionRadius, 0.f, outer);
    if (distance > outer) return 0.f;
    if (distance <= inner) return damage;
    // Here outer > inner, so the span is never 0.
    return damage * (outer - distance) / (outer - inner);
}

void vExplosive::Explode() {
    if (exploded_) return;
    // Set before damage and notifications run, so a listener that calls Explode again returns at
    // the check above.
    exploded_ = true;
    const glm::vec3 centre = transform()->position();
    const float outer = std::max(maxExplosionRadius, 0.f);
    Transform* from = sender ? sender.Get() : transform();

    // Collected first: damage may deactivate or destroy what the overlap found.
    std::vector<Collider*> found;
    std::vector<Ref<vHealthController>> healths;
    std::vector<float> distances;
    Physics::OverlapSphere(centre, outer, found, applyDamageLayer, QueryTriggerInteraction::Ignore);
    for (Collider* c : found) {
        auto* h = c->GetComponentInParent<vHealthController>();
        if (!h) continue;
        // Measured to the collider's centre, so a large one that the sphere only grazes can lie
        // beyond outer and take nothing.
        const float d = glm::length(c->transform()->TransformPoint(c->center()) - centre);
        auto it = std::find(healths.begin(), healths.end(), Ref<vHealthController>(h));
        if (it == healths.end()) {
            healths.emplace_back(h);
            distances.push_back(d);
        } else {
            float& best = distances[size_t(it - healths.begin())];
            // The nearest collider decides: centres at 4 and 2 metres count as 2.
            best = std::min(best, d);
        }
    }
    std::vector<Ref<Rigidbody>> bodies;
    Physics::OverlapSphere(centre, outer, found, applyForceLayer, QueryTriggerInteraction::Ignore);
    for (Collider* c : found)
        if (Rigidbody* rb = c->attachedRigidbody())
            if (std::find(bodies.begin(), bodies.end(), Ref<Rigidbody>(rb)) == bodies.end())
                bodies.emplace_back(rb);

    for (size_t i = 0; i < healths.size(); ++i) {
        vHealthController* h = healths[i].Get();
        const float value = DamageAtDistance(distances[i]);
        if (!h || value <= 0.f) continue;
        const vDamage hit{.damageValue = value,
                          .sender = Ref<Transform>(from),
                          .hitPosition = centre,
                          .damageType = damageType};
        h->TakeDamage(&hit);
    }
    for (auto& r : bodies)
        if (Rigidbody* rb = r.Get())
            rb->AddExplosionForce(explosionForce, centre, outer, upwardsModifier,
                                  ForceMode::Impulse);

    onExplode.Invoke();
    if (destroyAfterExplode) Destroy(gameObject(), std::max(destroyDelay, 0.f));
}

}  // namespace platform
