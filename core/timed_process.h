#pragma once
#include "core/process.h"

namespace Korvex::Core::Runtime::Process {

// Runs for `duration` seconds; subclasses apply their value for the elapsed time in
// TimeUpdated(). OnTerminate applies the value at exactly `duration`.
class TimedProcess : public Process {
  public:
    explicit TimedProcess(float duration) : duration(duration) {}

    // Seconds elapsed.
    float t() const { return t_; }
    // 0..1 over the duration; a zero duration counts as done.
    float TimePortion() const { return duration > 0 ? t_ / duration : 1.f; }

    void Update(float dt) override;
    void Pause(bool) override {}
    void OnBegin() override {}
    void OnTerminate() override;

  protected:
    virtual void TimeUpdated() {}

    float t_ = 0;
    float duration;
};

}  // namespace Korvex::Core::Runtime::Process
