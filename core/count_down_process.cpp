#include "core/count_down_process.h"

#include <algorithm>

#include "core/date_time.h"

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
    const int64_t now = Utils::DateTime::Now().Milliseconds();
    if (isPause) {
        startPauseTime = now;
        return;
    }
    if (startPauseTime <= 0) return;
    // A clock set back while paused gives no time back.
    pausedDuration = std::max<int64_t>(now - startPauseTime, 0);
    startPauseTime = 0;
    const int64_t wholeSeconds = pausedDuration / 1000;
    current_ = int(std::max<int64_t>(int64_t(current_) - wholeSeconds, endNumber));
    if (current_ == endNumber) Terminate();
}

void CountDownProcess::OnTerminate() {
    current_ = endNumber;
}

}  // namespace Korvex::Core::Runtime::Process
