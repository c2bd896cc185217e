/*
 * Counts elapsed time and pins it to the duration on termination, so the last TimeUpdated sees the
 * exact end.
 */
#include "core/timed_process.h"

namespace Korvex::Core::Runtime::Process {

void TimedProcess::Update(float dt) {
    t_ += dt;
    if (t_ >= duration)
        Terminate();
    else
        TimeUpdated();
}

void TimedProcess::OnTerminate() {
    t_ = duration;
    TimeUpdated();
}

}  // namespace Korvex::Core::Runtime::Process
