#include "core/count_down_process.h"

#include <algorithm>

#include "core/time_utils.h"

namespace Korvex::Core::Runtime::Process {

CountDownProcess::CountDownProcess(int startNumber, int endNumber) {
    SetInfo(startNumber, endNumber);
}

void CountDownProcess::SetInfo(int start, int end) {
    startNumber = start;
    endNumber = end;
}

void CountDownProcess::OnBegin() {
    timer = 0;
    pausedDuration = 0;
    startPauseTime = 0;
    current_ = startNumber;
    TimeUpdateCallback.Invoke(current_);
}

void CountDownProcess::Update(float dt) {
    // Ended by a resume that caught up: the scheduler's last Update must not count past the end.
    if (State() == ProcessState::TERMINATED) return;
    timer += dt;
    if (timer < 1.f) return;
    --current_;
    TimeUpdateCallback.Invoke(current_);
    if (current_ > endNumber)
        timer = 0;  // the fraction beyond the second is dropped
    else
        Terminate();
}

void CountDownProcess::Pause(bool isPause) {
    const int64_t now = Utils::TimeUtils::ConvertToTimeInSecondLong(Utils::DateTime::Now());
    if (isPause) {
        startPauseTime = now;
        return;
    }
    if (startPauseTime <= 0) return;
    pausedDuration = now - startPauseTime;
    startPauseTime = 0;
    current_ = int(std::max<int64_t>(int64_t(current_) - pausedDuration, endNumber));
    if (current_ == endNumber) Terminate();
}

void CountDownProcess::OnTerminate() {
    current_ = endNumber;
}

}  // namespace Korvex::Core::Runtime::Process
