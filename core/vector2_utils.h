/*
 * Holds a shared zero vector for two-dimensional code.
 */
#pragma once
#include <glm/vec2.hpp>

namespace Korvex::Core::Runtime::Utils {

class Vector2Utils {
  public:
    static inline const glm::vec2 Zero{0.f, 0.f};
};

}  // namespace Korvex::Core::Runtime::Utils
