#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/physics/layer_mask.h"
#include "platform/shooter/notification.h"

namespace platform {

// A blast (grenade, barrel): after its fuse it damages every health controller within
// maxExplosionRadius — full damage inside minExplosionRadius, falling to none at the outer
// radius — pushes the rigid bodies in that radius away, raises onExplode and removes its object.
// Each controller and body is reached once however many colliders it has.
class vExplosive : public Component {
  public:
    // Health points taken inside the inner radius.
    float damage = 100.f;
    // Inner and outer radius, metres.
    float minExplosionRadius = 1.f;
    float maxExplosionRadius = 5.f;
    // Impulse at the centre, N·s, falling to 0 at the outer radius; and the lift it is given
    // (metres the push's origin is lowered by).
    float explosionForce = 10.f;
    float upwardsModifier = 1.f;
    // Layers damaged and layers pushed.
    uint32_t applyDamageLayer = LayerMask::kEverything;
    uint32_t applyForceLayer = LayerMask::kEverything;
    // Seconds from StartFuse to the blast.
    float timeToExplode = 2.f;
    // Start counts the fuse down on its own (a thrown grenade); false waits for StartFuse.
    bool startFuseOnStart = true;
    // Remove the object after the blast, `destroyDelay` seconds later.
    bool destroyAfterExplode = true;
    float destroyDelay = 0.f;
    // Who the damage is from (the thrower); the explosive's own transform when null.
    Ref<Transform> sender;
    std::string damageType = "Explosion";

    // Raised once, right after the blast was applied.
    Notification<> onExplode;

    // Counts down timeToExplode, then explodes (once; a running fuse is not restarted).
    void StartFuse();
    // Explodes now; later calls do nothing.
    virtual void Explode();
    bool hasExploded() const { return exploded_; }
    // The damage the blast deals at `distance` metres from its centre.
    float DamageAtDistance(float distance) const;

    void Start() override;

  private:
    bool exploded_ = false;
    bool fuseRunning_ = false;
};

}  // namespace platform
