#include "app/app_icon.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace app {
namespace {

// Signed distances in icon units (0..1 across, y down): negative inside.
float RoundedSquare(glm::vec2 p, float half, float radius) {
    const glm::vec2 q = glm::abs(p - glm::vec2(0.5f)) - glm::vec2(half - radius);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Box(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
    const glm::vec2 q = glm::abs(p - (lo + hi) * 0.5f) - (hi - lo) * 0.5f;
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f);
}

// The colour at one point, with its coverage in alpha.
glm::vec4 Shade(glm::vec2 p) {
    if (RoundedSquare(p, 0.47f, 0.11f) > 0.f) return glm::vec4(0.f);
    // A slate plate, lighter at the top.
    glm::vec3 c = glm::mix(glm::vec3(0.16f, 0.19f, 0.26f), glm::vec3(0.07f, 0.08f, 0.11f), p.y);
    const glm::vec3 amber(1.f, 0.72f, 0.12f), red(0.86f, 0.22f, 0.2f);
    const float r = glm::length(p - glm::vec2(0.5f));
    const bool ring = std::fabs(r - 0.27f) < 0.045f;
    // Four ticks across the ring, with a gap around the centre.
    const float t = 0.035f;
    const bool tick = Box(p, {0.5f - t, 0.12f}, {0.5f + t, 0.36f}) < 0.f ||
                      Box(p, {0.5f - t, 0.64f}, {0.5f + t, 0.88f}) < 0.f ||
                      Box(p, {0.12f, 0.5f - t}, {0.36f, 0.5f + t}) < 0.f ||
                      Box(p, {0.64f, 0.5f - t}, {0.88f, 0.5f + t}) < 0.f;
    if (ring || tick) c = amber;
    if (r < 0.065f) c = red;
    return glm::vec4(c, 1.f);
}

}  // namespace

std::vector<uint8_t> DrawAppIcon(int size) {
    std::vector<uint8_t> rgba(size_t(std::max(size, 0)) * size_t(std::max(size, 0)) * 4, 0);
    // Four by four samples a pixel: smooth edges down to the 16-pixel size.
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p((float(x) + (float(sx) + 0.5f) / kSamples) / float(size),
                                      (float(y) + (float(sy) + 0.5f) / kSamples) / float(size));
                    const glm::vec4 s = Shade(p);
                    sum += glm::vec4(glm::vec3(s) * s.w, s.w);
                }
            sum /= float(kSamples * kSamples);
            const glm::vec3 colour = sum.w > 0.f ? glm::vec3(sum) / sum.w : glm::vec3(0.f);
            uint8_t* px = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            for (int k = 0; k < 3; ++k) px[k] = uint8_t(std::lround(colour[k] * 255.f));
            px[3] = uint8_t(std::lround(sum.w * 255.f));
        }
    return rgba;
}

}  // namespace app
