#pragma once
#include <cstdint>

#include "core/process.h"

namespace Korvex::Core::Runtime::Process {

// Counts whole seconds from startNumber down to endNumber, reporting each value. While the
// app is paused the count keeps going on the wall clock: resuming subtracts the whole seconds
// spent paused (the paused span floored, not the difference of two floored instants).
class CountDownProcess : public Process {
  public:
    CountDownProcess() = default;
    CountDownProcess(int startNumber, int endNumber);
    void SetInfo(int startNumber, int endNumber);

    // Receives Current at begin and after each second.
    platform::CallbackList<int> TimeUpdateCallback;
    int Current() const { return current_; }

    void Update(float dt) override;
    void Pause(bool isPause) override;
    void OnBegin() override;
    void OnTerminate() override;

  private:
    int startNumber = 0;
    int endNumber = 0;
    float timer = 0;  // seconds into the current second
    // Milliseconds, 64-bit, so that the paused span is exact at today's epoch offsets and a
    // pause shorter than a second never costs one by crossing a second boundary.
    int64_t pausedDuration = 0;
    int64_t startPauseTime = 0;  // milliseconds since 1 January 2015 local; 0: not paused
    int current_ = 0;
};

}  // namespace Korvex::Core::Runtime::Process
