#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The one shared random generator of the process (seeded by --seed). Deterministic across
// platforms: the distributions are our own, not the standard library's.
class Random {
  public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();
    // Raw 64 random bits.
    static uint64_t Next();
};

}  // namespace platform
