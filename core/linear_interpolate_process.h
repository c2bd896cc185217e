#pragma once
#include "core/process.h"

namespace Korvex::Core::Runtime::Process {

// Moves Current from start toward end at `speed` units per second (its sign must point from
// start to end, or it never arrives) until within epsilon, then lands exactly on end.
class LinearInterpolateProcess : public Process {
  public:
    LinearInterpolateProcess(float start, float end, float speed, float epsilon)
        : start(start), end(end), current_(start), speed(speed), epsilon(epsilon) {}

    // Receives Current after every step and at the end.
    platform::CallbackList<float> TimeUpdateCallback;
    float Current() const { return current_; }

    void Update(float dt) override;
    void Pause(bool) override {}
    void OnBegin() override {}
    void OnTerminate() override;

  protected:
    // Reports Current; subclasses apply it first.
    virtual void ReportCurrent() { TimeUpdateCallback.Invoke(current_); }

    float start;
    float end;
    float current_;
    float speed;
    float epsilon;
};

}  // namespace Korvex::Core::Runtime::Process
