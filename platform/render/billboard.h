#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace platform {

// A camera-facing quad at its object's position (markers, muzzle flashes, icons above heads),
// or one lying flat (a soft shadow under a character). All of them draw in one stream.
class Billboard : public Component {
  public:
    glm::vec2 size{0.5f};  // metres
    glm::vec4 color{1.f};
    bool round = false;     // a soft disc instead of a square
    bool additive = false;  // adds its light to what is behind (flashes) instead of covering it
    bool flat = false;      // lies on the ground (the world's x-z plane) instead of facing the eye

    ~Billboard() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
