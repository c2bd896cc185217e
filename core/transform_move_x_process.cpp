/*
 * Writes the interpolated value into a transform's x at each report, then lets the base class do
 * its own reporting; a missing transform ends the process instead.
 */
#include "core/transform_move_x_process.h"

#include <cmath>

namespace Korvex::Core::Runtime::Process {

TransformMoveXProcess::TransformMoveXProcess(platform::Transform* t, float start, float end,
                                             float speed)
    : LinearInterpolateProcess(start, end, speed, 0.2f), transform(t) {
    if (t) curPos = t->position();
}

void TransformMoveXProcess::SetInfo(float newStart, float newEnd) {
    if (platform::Transform* t = transform.Get()) {
        start = t->position().x;
        current_ = start;
    }
    start = newStart;
    end = newEnd;
    current_ = newStart;
    // The sign follows the direction and the magnitude is kept, so a re-used process can turn
    // round: from 5 to 2 at speed 3 gives -3.
    speed = newStart > newEnd ? -std::fabs(speed) : std::fabs(speed);
}

void TransformMoveXProcess::ReportCurrent() {
    platform::Transform* t = transform.Get();
    if (!t) {
        if (State() != ProcessState::TERMINATED) Cancel();
        return;
    }
    curPos.x = current_;
    t->SetPosition(curPos);
    LinearInterpolateProcess::ReportCurrent();
}

}  // namespace Korvex::Core::Runtime::Process
