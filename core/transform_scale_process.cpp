/*
 * Feeds the vector computed by the base interpolation into a transform's local scale, and signals
 * a lost transform by returning false, which makes the base Update cancel.
 */
#include "core/transform_scale_process.h"

namespace Korvex::Core::Runtime::Process {

void TransformScaleProcess::SetInfo(platform::Transform* t, const glm::vec3& fromScale,
                                    const glm::vec3& toScale, float seconds, float delaySeconds,
                                    EaseCurve curve, std::function<void()> onCompleted) {
    Vector3InterpolateProcess::SetInfo(fromScale, toScale, seconds, delaySeconds, std::move(curve),
                                       std::move(onCompleted));
    transform = t;
}

bool TransformScaleProcess::Vector3Updated() {
    platform::Transform* t = transform.Get();
    // OnTerminate ignores this result, so a target lost before the final step does not stop the
    // completion callback.
    if (!t) return false;
    t->SetLocalScale(curVector3);
    return true;
}

}  // namespace Korvex::Core::Runtime::Process
