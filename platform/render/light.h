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

// A short local light (a muzzle's flash): lights what lies within `range` metres of it, fading
// to nothing at the edge. Lighting is per vertex like the sun's; of several, the nearest to the
// camera is used.
class PointLight : public Component {
  public:
    glm::vec3 color{1.f, 0.8f, 0.45f};
    float intensity = 1.f;
    float range = 4.f;  // metres

    ~PointLight() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
