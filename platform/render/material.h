#pragma once
#include <glm/glm.hpp>
#include <memory>

namespace platform {

// Surface look. Renderers holding the same Material pointer are drawn in one batch, so share
// materials between objects that look alike; a change to a shared one shows on all of them.
struct Material {
    glm::vec4 color{1.f};       // RGBA multiplier; alpha < 1 needs `transparent`
    bool vertexColors = false;  // multiply by the mesh's vertex colours
    glm::vec3 emissive{0.f};    // added after lighting (unlit glow)
    bool transparent = false;   // blended, drawn after opaque objects, back to front
    bool unlit = false;         // ignore the light (colour + emissive only)

    static std::shared_ptr<Material> Create(const glm::vec4& color, bool vertexColors = false) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->vertexColors = vertexColors;
        return m;
    }
};

}  // namespace platform
