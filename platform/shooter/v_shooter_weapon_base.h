#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/physics/layer_mask.h"
#include "platform/shooter/notification.h"

namespace platform {

class Collider;
struct RaycastHit;

// A firearm: shoots rays from its muzzle towards an aim point, spends one bullet per shot and
// damages the health controller of the first collider it hits. Damage falls from maxDamage at
// minDamageDistance to minDamage at maxDamageDistance. Its fields live with the weapon model.
class vShooterWeaponBase : public Component {
  public:
    // Bullets in the magazine; the game sets and refills it.
    int ammo = 30;
    // Seconds between shots (0.1 is ten shots a second).
    float shootFrequency = 0.1f;
    // Damage points at short and long range, and the distances (metres) between which it falls.
    int maxDamage = 15;
    int minDamage = 7;
    float minDamageDistance = 8.f;
    float maxDamageDistance = 16.f;
    // How far a bullet reaches, metres.
    float range = 100.f;
    // Half-angle of the cone a shot is scattered in, degrees (0: dead on).
    float dispersion = 0.f;
    // Colliders on objects with these tags are passed through (the shooter's own side).
    std::vector<std::string> ignoreTags;
    // Layers a bullet can hit.
    uint32_t hitLayer = LayerMask::kDefaultRaycastLayers;
    // Where bullets leave; the weapon's own transform when null.
    Ref<Transform> muzzle;
    // Where a bullet's ray starts; the muzzle when null. A first-person gun casts from the eye,
    // so what the crosshair covers is what is hit, even with the muzzle already inside a target
    // standing against the player.
    Ref<Transform> rayOrigin;
    // Text put into the damage record's kind.
    std::string damageType = "Bullet";

    // Raised after a bullet is spent (the magazine count is already lowered).
    Notification<> onShot;
    // Raised instead of a shot when the magazine is empty.
    Notification<> onEmptyClip;
    // Raised for each collider a bullet hits (after its damage is applied).
    Notification<Collider*, const glm::vec3&> onHit;

    // What the bullet being reported by onHit met: the surface's normal, whether it struck a
    // character's health and whether that hit was the one that killed it.
    struct HitReport {
        glm::vec3 normal{0.f, 1.f, 0.f};
        bool character = false;
        bool killed = false;
    };
    const HitReport& lastHit() const { return lastHit_; }

    // Fires at `aimPosition` (world) on behalf of `sender` when the magazine has bullets and
    // shootFrequency has passed since the last shot. `onResult` (may be empty) hears whether a
    // bullet left. An empty magazine plays the empty-clip effect once per interval instead.
    virtual bool Shoot(const glm::vec3& aimPosition, Transform* sender = nullptr,
                       const std::function<void(bool)>& onResult = {});
    // True when a shot now would fire (bullets and interval).
    bool CanShoot() const { return ammo > 0 && IntervalPassed(); }
    // True once shootFrequency has passed since the last shot (or empty-clip click).
    bool IntervalPassed() const;
    // The damage of a hit at `distance` metres.
    float DamageAtDistance(float distance) const;
    // What a bullet from `origin` along `direction` (unit) on behalf of `sender` meets first
    // within range: the sender's own colliders, ignored tags and triggers are passed through.
    // False when it meets nothing; `hit` then holds nothing of use.
    bool FirstHit(const glm::vec3& origin, const glm::vec3& direction, const Transform* sender,
                  RaycastHit& hit) const;
    // World position and direction shots leave from.
    glm::vec3 MuzzlePosition() const;
    glm::vec3 MuzzleForward() const;

  protected:
    // Casts one bullet along `direction` and applies its damage; true when something was hit.
    virtual bool ApplyHit(const glm::vec3& origin, const glm::vec3& direction, Transform* sender);
    bool IsIgnored(const Collider* collider, const Transform* sender) const;

  private:
    double lastShotTime_ = -1e9;
    HitReport lastHit_;
};

}  // namespace platform
