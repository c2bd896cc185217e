#pragma once
#include "core/timed_process.h"

namespace Korvex::Core::Runtime::Process {

// A float going linearly from startValue to endValue over the duration.
class InterpolateProcess : public TimedProcess {
  public:
    InterpolateProcess(float duration, float startValue, float endValue)
        : TimedProcess(duration), startValue(startValue), difference(endValue - startValue) {}

    float CurrentValue() const { return startValue + difference * TimePortion(); }

  protected:
    float startValue;
    float difference;
};

}  // namespace Korvex::Core::Runtime::Process
