#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Korvex::Core::Runtime::Utils {

// The device's vibrator service; the app hands the platform's stand-in to VibrationUtils.
class IVibrator {
  public:
    virtual ~IVibrator() = default;
    virtual void Vibrate() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // pattern: alternating off/on durations in milliseconds; repeat: index to loop from, -1 none.
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
};

// Direct vibration calls. Until a vibrator is set, the calls are written to the log.
class VibrationUtils {
  public:
    static void SetVibrator(std::shared_ptr<IVibrator> vibrator);

    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }

  private:
    static IVibrator& Service();
};

}  // namespace Korvex::Core::Runtime::Utils
