/*
 * Counts down one step per elapsed second, reporting the start value and then each new one through
 * TimeUpdateCallback. The scheduler's Update drives it, and reaching endNumber terminates the
 * process.
 */
#include "core/count_down_process_pause.h"

#include "platform/engine/application.h"

namespace Korvex::Core::Runtime::Process {

CountDownProcessPause::CountDownProcessPause(int startNumber, int endNumber) {
    SetInfo(startNumber, endNumber);
}

void CountDownProcessPause::SetInfo(int start, int end) {
    startNumber = start;
    endNumber = end;
}

void CountDownProcessPause::OnBegin() {
    timer = 0;
    current_ = startNumber;
    TimeUpdateCallback.Invoke(current_);
}

void CountDownProcessPause::Update(float dt) {
    if (isPause && platform::Application::platform() == platform::RuntimePlatform::IPhonePlayer)
        return;
    // Reached only when not held, so time passed during an iOS pause is never added.
    timer += dt;
    if (timer < 1.f) return;
    --current_;
    TimeUpdateCallback.Invoke(current_);
    if (current_ > endNumber)
        timer = 0;
    else
        Terminate();
}

void CountDownProcessPause::OnTerminate() {
    // Also covers an early termination: Current then reads endNumber, without a further callback.
    current_ = endNumber;
}

}  // namespace Korvex::Core::Runtime::Process
