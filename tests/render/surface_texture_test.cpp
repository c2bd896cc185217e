#include "platform/render/surface_texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using platform::Surface;
using platform::SurfaceTexture;

// Every surface is a pattern about the material's own colour on average that wraps without a
// seam: across the tile's edge the texels change no more than between neighbours inside it.
TEST(SurfaceTexture, TilesAreSeamlessPatternsAroundTheMaterialsColour) {
    constexpr int n = SurfaceTexture::kSize;
    for (int s = 1; s < platform::kSurfaceCount; ++s) {
        SCOPED_TRACE(s);
        const std::vector<uint8_t> t = SurfaceTexture::Generate(Surface(s));
        ASSERT_EQ(t.size(), size_t(n) * n);
        auto at = [&](int x, int y) {
            return int(t[size_t((y + n) % n) * n + size_t((x + n) % n)]);
        };
        double sum = 0, sq = 0, inner = 0, seam = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                sum += at(x, y);
                sq += double(at(x, y)) * at(x, y);
                if (x > 0 && x < n - 1)
                    inner += std::abs(at(x, y) - at(x - 1, y)) + std::abs(at(y, x) - at(y, x - 1));
            }
        for (int i = 0; i < n; ++i)
            seam += std::abs(at(0, i) - at(n - 1, i)) + std::abs(at(i, 0) - at(i, n - 1));
        const double mean = sum / (n * n), sd = std::sqrt(sq / (n * n) - mean * mean);
        inner /= 2.0 * n * (n - 2);
        seam /= 2.0 * n;
        EXPECT_GT(mean, 0.78 * 127.5);
        EXPECT_LT(mean, 1.15 * 127.5);
        EXPECT_GT(sd, 3.0) << "a pattern, not a flat tile";
        EXPECT_LT(seam, 3.0 * inner + 2.0) << "seam " << seam << " inner " << inner;
    }
    // None leaves the colour as it is.
    for (uint8_t v : SurfaceTexture::Generate(Surface::None)) ASSERT_EQ(v, 128);
}

// Texture coordinates come from the world position on the plane the face looks along, at the
// surface's scale whatever the block's size: a metre is the same share of a tile on a small
// crate and on a long wall, and a block's neighbour continues its pattern.
TEST(SurfaceTexture, WorldUvTilesByWorldSizeNotByBlock) {
    const struct {
        glm::vec3 p, n;
        glm::vec2 uv;
    } cases[] = {
        {{3.f, 0.f, 5.f}, {0.f, 1.f, 0.f}, {1.5f, 2.5f}},    // ground: x-z
        {{3.f, 1.f, 5.f}, {-1.f, 0.1f, 0.f}, {2.5f, 0.5f}},  // wall facing -x: z-y
        {{3.f, 1.f, 5.f}, {0.f, 0.f, 1.f}, {1.5f, 0.5f}},    // wall facing +z: x-y
        {{3.f, 1.f, 5.f}, {0.6f, 0.7f, 0.f}, {1.5f, 2.5f}},  // a ramp's slope reads as ground
    };
    for (const auto& c : cases) {
        const glm::vec2 uv = SurfaceTexture::WorldUv(c.p, c.n, 2.f);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(uv.y, c.uv.y, 1e-5f);
    }
    // A metre along the top of a 1 m crate and of a 9 m wall: the same step in the tile.
    const glm::vec3 up(0.f, 1.f, 0.f);
    for (float size : {1.f, 9.f}) {
        const glm::vec3 corner(size * 0.5f, size, 0.f);
        const glm::vec2 step = SurfaceTexture::WorldUv(corner + glm::vec3(1.f, 0.f, 0.f), up, 3.f) -
                               SurfaceTexture::WorldUv(corner, up, 3.f);
        EXPECT_NEAR(step.x, 1.f / 3.f, 1e-5f) << size;
    }
}

}  // namespace
