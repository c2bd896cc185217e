#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace game {

// A turntable for one displayed weapon; available to configuration, nothing in the game calls
// it.
class ShopRoom : public platform::Component {
  public:
    platform::Ref<platform::Transform> weapond;  // the displayed weapon
    glm::vec3 vtRotate{0.f};                     // degrees

    // The yaw decreases by `value` degrees.
    void Rotate(float value);
    // Back to facing (0, 180, 0) in 0.5 s.
    void SetRotateStart();
};

}  // namespace game
