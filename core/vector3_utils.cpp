/*
 * Computes a distance and a linear blend component by component in plain floats.
 */
#include "core/vector3_utils.h"

#include <cmath>

namespace Korvex::Core::Runtime::Utils {

float Vector3Utils::FastDistance(const glm::vec3& start, const glm::vec3& end) {
    const float dx = start.x - end.x, dy = start.y - end.y, dz = start.z - end.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Vector3Utils::FastLerp(const glm::vec3& start, const glm::vec3& end, float percent,
                            glm::vec3& result) {
    // No component is read after it is written, so result may be the same object as start or end.
    result.x = start.x + (end.x - start.x) * percent;
    result.y = start.y + (end.y - start.y) * percent;
    result.z = start.z + (end.z - start.z) * percent;
}

}  // namespace Korvex::Core::Runtime::Utils
