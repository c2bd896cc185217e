/*
 * Counts time in one accumulator, first for the delay and then for the blend, and hands each new
 * vector to the Vector3Updated hook; termination jumps to full progress before the completion
 * callback runs.
 */
#include "core/vector3_interpolate_process.h"

namespace Korvex::Core::Runtime::Process {

void Vector3InterpolateProcess::SetInfo(const glm::vec3& from, const glm::vec3& to, float seconds,
                                        float delaySeconds, EaseCurve curve,
                                        std::function<void()> onCompleted) {
    ClearAttached();
    fromVector3 = from;
    toVector3 = to;
    duration = seconds;
    delay = delaySeconds;
    isDelaying = delaySeconds > 0;
    easeCurve = std::move(curve);
    onCompletedAction = std::move(onCompleted);
    t_ = 0;
}

void Vector3InterpolateProcess::Update(float dt) {
    t_ += dt;
    if (isDelaying) {
        if (t_ >= delay) {
            // The overshoot is dropped and this frame moves nothing: a delay of 0.5 passed at 0.6
            // starts the blend from 0, not 0.1.
            t_ = 0;
            isDelaying = false;
        }
        return;
    }
    if (t_ >= duration) {
        Terminate();
        return;
    }
    Evaluate();
    if (!Vector3Updated()) Cancel();
}

void Vector3InterpolateProcess::OnTerminate() {
    t_ = duration;
    Evaluate();
    Vector3Updated();
    if (onCompletedAction) onCompletedAction();
}

void Vector3InterpolateProcess::Evaluate() {
    // A zero duration counts as finished, which avoids dividing by zero.
    float p = duration > 0 ? t_ / duration : 1.f;
    if (easeCurve) p = easeCurve(p);
    curVector3 = fromVector3 + (toVector3 - fromVector3) * p;
}

}  // namespace Korvex::Core::Runtime::Process
