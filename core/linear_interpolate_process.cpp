/*
 * Steps a value by speed * dt until it lies within epsilon of end, then terminates; OnTerminate
 * sets it to end and reports it a last time.
 */
#include "core/linear_interpolate_process.h"

#include <cmath>

namespace Korvex::Core::Runtime::Process {

void LinearInterpolateProcess::Update(float dt) {
    if (std::fabs(current_ - end) > epsilon) {
        current_ += speed * dt;
        ReportCurrent();
    } else {
        Terminate();
    }
}

void LinearInterpolateProcess::OnTerminate() {
    current_ = end;
    ReportCurrent();
}

}  // namespace Korvex::Core::Runtime::Process
