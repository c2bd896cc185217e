#pragma once
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>

#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"

namespace game {

// The thrown grenade: a rigid body launched along the view; its blast is the template explosive
// on the same model. Lives until the explosive removes it.
class Grenade : public platform::Component {
  public:
    WeaponType weaponType = WeaponType::Grenade;
    platform::Ref<platform::Rigidbody> rigibody;
    float explosiveForce = 10.f;  // kept for the data; the explosive has its own
    float radius = 5.f;
    uint32_t layerMask = platform::LayerMask::kEverything;
    bool showDebugSphere = true;
    float debugDuration = 2.f;

    // Launch: gravity on, kinematic off, velocity vtForward × 3·speed + up × 3, scale 3.5.
    void SetInfo(const glm::vec3& vtForward, float speed);

  private:
    std::array<platform::Ref<platform::Collider>, 3> colliders;
};

}  // namespace game
