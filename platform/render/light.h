#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace platform {

// The scene's directional light: shines along its object's forward (+z). The first enabled
// light on an active object is used; with none, a soft default from above.
class Light : public Component {
  public:
    glm::vec3 color{1.f, 0.96f, 0.9f};
    float intensity = 1.f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};  // added to every lit surface

    Light();
    Light(const Light& other);
    ~Light() override;
    static Light* active();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
