#pragma once
#include <glm/glm.hpp>

namespace platform {

// Sky and fog of the loaded map (scene lifetime; a map sets them when it loads). Defaults give a
// plain blue sky and no fog.
struct RenderSettings {
    bool skyEnabled = true;
    glm::vec3 skyTop{0.30f, 0.50f, 0.85f};
    glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};
    glm::vec3 skyBottom{0.45f, 0.45f, 0.45f};
    bool fog = false;
    glm::vec3 fogColor{0.7f, 0.78f, 0.85f};
    float fogStart = 30.f;  // metres, linear fog
    float fogEnd = 150.f;

    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings{}; }
};

}  // namespace platform
