#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

// The tiling detail textures a material can carry, generated from noise when the renderer
// starts. Each is a grey pattern about 1 on average that the material's colour is multiplied
// by, so one texture serves surfaces of any colour.
enum class Surface : uint8_t { None = 0, Concrete, Brick, Plank, MetalPanel, Sand };
inline constexpr int kSurfaceCount = 6;  // None included

struct SurfaceTexture {
    static constexpr int kSize = 128;  // texels a side, one tile
    // The tile of `surface`: kSize × kSize shades (one byte each, rows bottom up) at half their
    // value, so that 255 is twice the material's colour; it wraps seamlessly on both axes.
    // None is an even 1 (128).
    static std::vector<uint8_t> Generate(Surface surface);
    // Where a point of a surface reads its tile, in tiles: the world position projected on the
    // plane the normal faces most (ground on x-z, walls on z-y or x-y), divided by the tile's
    // side in metres. The renderer's shader does the same, so a block of any size shows the
    // pattern at one scale and neighbouring blocks continue it.
    static glm::vec2 WorldUv(const glm::vec3& position, const glm::vec3& normal, float tileMetres);
};

}  // namespace platform
