#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics/layer_mask.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace platform {
class Collider;
}

namespace game {

class vFPSController;

// On each firearm model: aims every shot along the centre of the view, at what the view ray
// hits or at the far clipping distance.
class vFSPShotDirectionControl : public platform::Component {
  public:
    platform::Ref<platform::vShooterWeaponBase> shooterWeapon;
    std::vector<std::string> shooterWeaponIgnoreTags;
    uint32_t shooterWeaponHitLayer = platform::LayerMask::kDefaultRaycastLayers;

    void Shot();
    // The world point the next shot aims at.
    glm::vec3 AimPoint() const;
    // What a shot aimed at `point` (world) would meet first, along the ray shots take from the
    // eye; null when nothing is in range.
    platform::Collider* WouldHit(const glm::vec3& point) const;

    void Awake() override;
    void Start() override;

  private:
    platform::Ref<vFPSController> controller;
    platform::Ref<platform::Object> hitObject;
};

}  // namespace game
