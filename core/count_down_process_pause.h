#pragma once
#include <cstdint>

#include "core/process.h"

namespace Korvex::Core::Runtime::Process {

// A count-down like CountDownProcess that, on iOS only, stands still while paused instead of
// catching up; elsewhere pausing does not affect it.
class CountDownProcessPause : public Process {
  public:
    CountDownProcessPause() = default;
    CountDownProcessPause(int startNumber, int endNumber);
    void SetInfo(int startNumber, int endNumber);

    platform::CallbackList<int> TimeUpdateCallback;
    int Current() const { return current_; }

    void Update(float dt) override;
    void Pause(bool isPause) override { this->isPause = isPause; }
    void OnBegin() override;
    void OnTerminate() override;

  private:
    int startNumber = 0;
    int endNumber = 0;
    float timer = 0;
    bool isPause = false;
    int current_ = 0;
};

}  // namespace Korvex::Core::Runtime::Process
