/*
 * Applies an interpolated vector to a transform's position. The base class holds the timing, curve
 * and completion callback; this class keeps only the target and the choice of world or local
 * space.
 */
#include "core/transform_interpolate_process.h"

namespace Korvex::Core::Runtime::Process {

void TransformInterpolateProcess::SetInfo(platform::Transform* t, const glm::vec3& fromPos,
                                          const glm::vec3& toPos, float seconds, bool world,
                                          float delaySeconds, EaseCurve curve,
                                          std::function<void()> onCompleted) {
    Vector3InterpolateProcess::SetInfo(fromPos, toPos, seconds, delaySeconds, std::move(curve),
                                       std::move(onCompleted));
    transform = t;
    isWorldInterpolate = world;
}

bool TransformInterpolateProcess::Vector3Updated() {
    // The target is looked up again on each call because it may be destroyed mid-move; false
    // reports that nothing was written.
    platform::Transform* t = transform.Get();
    if (!t) return false;
    if (isWorldInterpolate)
        t->SetPosition(curVector3);
    else
        t->SetLocalPosition(curVector3);
    return true;
}

}  // namespace Korvex::Core::Runtime::Process
