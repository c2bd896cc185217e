#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/component.h"

namespace platform {

// Camera-facing text in the world, centred on its object (floating damage numbers). Drawn over
// the world geometry so it is never hidden inside a wall.
class WorldText : public Component {
  public:
    std::string text;
    glm::vec4 color{1.f};
    float height = 0.4f;  // metres of one line
    bool bold = true;

    ~WorldText() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
