/*
 * Gathers ready-made constant vectors and two helpers for distance and blending. The constants are
 * inline statics, so the whole program shares one copy of each and no source file has to define
 * them. They are const, so a caller that wants to change a component must work on its own copy.
 */
#pragma once
#include <glm/vec3.hpp>

namespace Korvex::Core::Runtime::Utils {

// Named vectors and two component-wise vector operations. The scale-like constants keep
// z = 1 (they scale flat screen elements), except Zero, One, Two and Three.
class Vector3Utils {
  public:
    static inline const glm::vec3 Zero{0.f, 0.f, 0.f};
    static inline const glm::vec3 One{1.f, 1.f, 1.f};
    // Used as a scale, this mirrors x without resizing; One2 does the same for y, and One3 for
    // both.
    static inline const glm::vec3 One1{-1.f, 1.f, 1.f};
    static inline const glm::vec3 OneP1{1.1f, 1.1f, 1.f};
    static inline const glm::vec3 One2{1.f, -1.f, 1.f};
    static inline const glm::vec3 One3{-1.f, -1.f, 1.f};
    static inline const glm::vec3 OneX{1.f, 0.f, 0.f};
    static inline const glm::vec3 OneY{0.f, 1.f, 0.f};
    // Not the y part of a uniform scale: x and z are 0 here, whereas OneP5 has 1.5 in x and y with
    // z at 1.
    static inline const glm::vec3 OneP5Y{0.f, 1.5f, 0.f};
    static inline const glm::vec3 ZeroYP5{0.f, 0.5f, 0.f};
    // Unlike ZeroYP2 to ZeroYP5, x and z are 1 here, so as a scale it stretches y alone.
    static inline const glm::vec3 OneYP8{1.f, 1.8f, 1.f};
    static inline const glm::vec3 ZeroYP2{0.f, 0.2f, 0.f};
    static inline const glm::vec3 ZeroYP3{0.f, 0.3f, 0.f};
    static inline const glm::vec3 ZeroYP4{0.f, 0.4f, 0.f};
    static inline const glm::vec3 OneP2{1.2f, 1.2f, 1.f};
    static inline const glm::vec3 OneP25{1.25f, 1.25f, 1.f};
    static inline const glm::vec3 OneP3{1.3f, 1.3f, 1.f};
    static inline const glm::vec3 OneP5{1.5f, 1.5f, 1.f};
    static inline const glm::vec3 OneP6{1.6f, 1.6f, 1.f};
    static inline const glm::vec3 OneP8{1.8f, 1.8f, 1.f};
    static inline const glm::vec3 ZeroP1{0.1f, 0.1f, 1.f};
    static inline const glm::vec3 ZeroP2{0.2f, 0.2f, 1.f};
    static inline const glm::vec3 ZeroP3{0.3f, 0.3f, 1.f};
    static inline const glm::vec3 ZeroP35{0.35f, 0.35f, 1.f};
    static inline const glm::vec3 ZeroP4{0.4f, 0.4f, 1.f};
    static inline const glm::vec3 ZeroP5{0.5f, 0.5f, 1.f};
    static inline const glm::vec3 ZeroP6{0.6f, 0.6f, 1.f};
    static inline const glm::vec3 ZeroP7{0.7f, 0.7f, 1.f};
    static inline const glm::vec3 ZeroP8{0.8f, 0.8f, 1.f};
    static inline const glm::vec3 ZeroP9{0.9f, 0.9f, 1.f};
    // Easily mistaken for ZeroP3, but here only z is set, to 30, and x and y are 0.
    static inline const glm::vec3 ZeroP30{0.f, 0.f, 30.f};
    static inline const glm::vec3 P360{0.f, 0.f, 360.f};
    static inline const glm::vec3 Two{2.f, 2.f, 2.f};
    static inline const glm::vec3 TwoP2{2.2f, 2.2f, 1.f};
    static inline const glm::vec3 TwoP5{2.5f, 2.5f, 1.f};
    static inline const glm::vec3 Three{3.f, 3.f, 3.f};
    static inline const glm::vec3 Other{-0.15f, 0.f, 0.f};
    static inline const glm::vec3 Other2{-0.25f, 0.f, 0.f};

    // Euclidean distance.
    static float FastDistance(const glm::vec3& start, const glm::vec3& end);
    // start + (end - start) * percent per component; percent is not clamped.
    static void FastLerp(const glm::vec3& start, const glm::vec3& end, float percent,
                         glm::vec3& result);
};

}  // namespace Korvex::Core::Runtime::Utils
