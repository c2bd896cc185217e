#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

// Process-wide physics settings behind Physics:: (gravity, layer matrix, trigger queries),
// read by the world each step. Kept outside the world so that the game may set them before
// the world exists.
class PhysicsSettings {
  public:
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& g);
    static uint32_t CollisionMask(int layer);
    static void SetCollides(int a, int b, bool collides);
    // Bumped by every change of the matrix so that the world re-filters its bodies.
    static uint32_t MatrixVersion();
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace platform
