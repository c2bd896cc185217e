/*
 * Moves a transform along a straight line at constant speed, recomputing the position from total
 * elapsed time on each update rather than adding small steps. SetInfo resets the progress, so one
 * object can be set up again.
 */
#include "core/tranform_interpolate_process.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Korvex::Core::Runtime::Process {

void TranformInterpolateProcess::SetInfo(platform::Transform* t, const glm::vec3& startPosition,
                                         const glm::vec3& endPosition, float unitsPerSecond) {
    movetransform = t;
    startPos = startPosition;
    endPos = endPosition;
    speed = unitsPerSecond;
    timer = 0;
    distCovered = 0;
    fracJourney = 0;
    journeyLength = glm::distance(startPos, endPos);
    currentPosition_ = startPos;
}

void TranformInterpolateProcess::Update(float dt) {
    platform::Transform* t = movetransform.Get();
    if (!t) {
        Cancel();
        return;
    }
    timer += dt;
    distCovered = timer * speed;
    // A zero-length journey is already complete (and must not divide 0 by 0 into the position).
    fracJourney = journeyLength > 0 ? distCovered / journeyLength : 1.f;
    // A journey of 10 units at speed 4 is at 0.4 after one second; the clamp stops an overshoot at
    // endPos.
    currentPosition_ = startPos + (endPos - startPos) * std::clamp(fracJourney, 0.f, 1.f);
    t->SetPosition(currentPosition_);
    // The position is written before this because OnTerminate does nothing here.
    if (fracJourney >= 1.f) Terminate();
}

}  // namespace Korvex::Core::Runtime::Process
