/*
 * Supplies the process's random numbers from one shared generator. Every draw, whether float,
 * integer or vector, goes through Next and advances the same state, so an extra call anywhere
 * shifts all later results. InitState restarts the sequence, and Seed returns the value it was
 * given, not the current state.
 */
#include "platform/engine/random.h"

#include <cmath>

namespace platform {
namespace {

// xoshiro256** seeded through splitmix64.
struct Generator {
    uint64_t s[4]{};
    uint64_t seed = 0;
    void Init(uint64_t v) {
        seed = v;
        for (auto& w : s) {
            v += 0x9e3779b97f4a7c15ULL;
            uint64_t z = v;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            w = z ^ (z >> 31);
        }
    }
    // k must stay within 1 to 63, since shifting a 64-bit value by 64 is undefined.
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& Gen() {
    // Seeded with 1 on first use, so draws made before InitState are repeatable too.
    static Generator g = [] {
        Generator x;
        x.Init(1);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().Init(seed);
}
uint64_t Random::Seed() {
    return Gen().seed;
}
uint64_t Random::Next() {
    return Gen().Next();
}

float Random::Value() {
    // 24 random bits over [0, 2^24 - 1] mapped onto [0, 1] inclusive.
    return float(Gen().Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widening to 64 bits keeps the full int range from overflowing. For min -2 and max 3 the span
    // is 5, the offsets 0 to 4 and the results -2 to 2.
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t(Gen().Next() % span));
}

glm::vec3 Random::InsideUnitSphere() {
    // Rejection sampling: points of the cube outside the ball are redrawn, so the number of draws
    // used varies per call.
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        float d = p.x * p.x + p.y * p.y + p.z * p.z;
        if (d <= 1.f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Near-zero vectors are redrawn because dividing by their length would be unstable or
        // undefined.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace platform
