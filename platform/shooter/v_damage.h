#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace platform {

// One hit, handed to a health controller and carried by its notifications (lives for the call).
struct vDamage {
    float damageValue = 0.f;     // health points taken
    Ref<Transform> sender;       // who dealt it (the shooter, the thrower), may be null
    glm::vec3 hitPosition{0.f};  // world point of the hit
    std::string damageType;      // kind of hit ("Bullet", "Melee", "Explosion"…), free text
};

}  // namespace platform
