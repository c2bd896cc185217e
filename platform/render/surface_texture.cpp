#include "platform/render/surface_texture.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A hash of a lattice point, wrapped at `period` so the noise tiles.
float Lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Smooth value noise over [0, 1)² with `cells` cells a side, tiling at the square's edges.
float Noise(float u, float v, int cells, uint32_t seed) {
    const float x = u * float(cells), y = v * float(cells);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    const float a = Lattice(x0, y0, cells, seed), b = Lattice(x0 + 1, y0, cells, seed);
    const float c = Lattice(x0, y0 + 1, cells, seed), d = Lattice(x0 + 1, y0 + 1, cells, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// Octaves of noise, 0..1 around 0.5.
float Fbm(float u, float v, int cells, uint32_t seed, int octaves = 4) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(u, v, cells << o, seed + uint32_t(o) * 17u);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// Distance from `t` (0..1 across a cell) to the cell's nearer edge.
float EdgeDistance(float t) {
    return std::min(t, 1.f - t);
}

float Shade(Surface s, float u, float v) {
    switch (s) {
        case Surface::None:
            return 1.f;
        case Surface::Concrete: {
            // Even grain, a few darker blotches and faint form-work seams.
            const float grain = Fbm(u, v, 8, 11u);
            const float blotch = Fbm(u, v, 2, 23u, 2);
            const float seam = EdgeDistance(std::fmod(v * 2.f, 1.f)) < 0.012f ? 0.9f : 1.f;
            return (0.82f + 0.3f * grain - 0.12f * std::max(blotch - 0.55f, 0.f)) * seam;
        }
        case Surface::Brick: {
            // Four courses a tile, every other one shifted by half a brick; mortar is lighter.
            const float rows = 4.f, cols = 2.f;
            const float row = std::floor(v * rows);
            const float bu = u * cols + (int(row) % 2 ? 0.5f : 0.f);
            const float fu = bu - std::floor(bu), fv = v * rows - row;
            const bool mortar = EdgeDistance(fu) < 0.035f || EdgeDistance(fv) < 0.07f;
            if (mortar) return 1.12f + 0.08f * Fbm(u, v, 16, 5u, 2);
            const float brick = Lattice(int(std::floor(bu)), int(row), 64, 7u);
            return 0.78f + 0.22f * brick + 0.14f * (Fbm(u, v, 16, 9u) - 0.5f);
        }
        case Surface::Plank: {
            // Boards across the tile with grain along them and dark gaps between.
            const float boards = 4.f;
            const float fv = v * boards - std::floor(v * boards);
            if (EdgeDistance(fv) < 0.04f) return 0.55f;
            const float board = Lattice(int(std::floor(v * boards)), 0, 64, 13u);
            const float grain = Noise(u * 0.25f, v * 4.f, 16, 29u);
            return 0.82f + 0.16f * board + 0.22f * (grain - 0.5f);
        }
        case Surface::MetalPanel: {
            // Two by two panels with dark seams, rivets near the corners and brushed streaks.
            const float fu = u * 2.f - std::floor(u * 2.f), fv = v * 2.f - std::floor(v * 2.f);
            if (EdgeDistance(fu) < 0.02f || EdgeDistance(fv) < 0.02f) return 0.6f;
            const glm::vec2 corner(EdgeDistance(fu), EdgeDistance(fv));
            if (glm::distance(corner, glm::vec2(0.07f)) < 0.025f) return 1.18f;
            return 0.92f + 0.12f * (Noise(u, v * 0.05f, 32, 31u) - 0.5f) +
                   0.08f * (Fbm(u, v, 4, 37u, 2) - 0.5f);
        }
        case Surface::Sand: {
            // Fine grain over soft ripples.
            const float ripple = std::sin((v + 0.15f * Fbm(u, v, 2, 41u, 2)) * 6.2831853f * 3.f);
            return 0.9f + 0.05f * ripple + 0.22f * (Fbm(u, v, 32, 43u, 2) - 0.5f);
        }
    }
    return 1.f;
}

}  // namespace

std::vector<uint8_t> SurfaceTexture::Generate(Surface surface) {
    std::vector<uint8_t> texels(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (float(x) + 0.5f) / kSize, v = (float(y) + 0.5f) / kSize;
            // Stored at half the shade, so the shader's doubling reaches up to 2.
            const float s = std::clamp(Shade(surface, u, v) * 0.5f, 0.f, 1.f);
            texels[size_t(y) * kSize + size_t(x)] = uint8_t(std::lround(s * 255.f));
        }
    return texels;
}

glm::vec2 SurfaceTexture::WorldUv(const glm::vec3& p, const glm::vec3& n, float tileMetres) {
    const glm::vec3 a = glm::abs(n);
    const glm::vec2 plane = a.y >= std::max(a.x, a.z) ? glm::vec2(p.x, p.z)
                            : a.x >= a.z              ? glm::vec2(p.z, p.y)
                                                      : glm::vec2(p.x, p.y);
    return plane / std::max(tileMetres, 1e-3f);
}

}  // namespace platform
