#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/surface_texture.h"

namespace platform {

// Surface look. Opaque renderers whose materials look the same (equal values, shared or not)
// and whose meshes hold the same geometry are drawn in one batch; a change to a shared
// material shows on every renderer holding it.
struct Material {
    glm::vec4 color{1.f};       // RGBA multiplier; alpha < 1 needs `transparent`
    bool vertexColors = false;  // multiply by the mesh's vertex colours
    glm::vec3 emissive{0.f};    // added after lighting (unlit glow)
    bool transparent = false;   // blended, drawn after opaque objects, back to front
    bool unlit = false;         // ignore the light (colour + emissive only)
    // A tiling detail texture over the colour, laid in world space: `tileMetres` a tile.
    Surface surface = Surface::None;
    float tileMetres = 2.f;

    bool operator==(const Material&) const = default;

    static std::shared_ptr<Material> Create(const glm::vec4& color, bool vertexColors = false) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->vertexColors = vertexColors;
        return m;
    }
};

}  // namespace platform
