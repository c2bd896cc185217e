/*
 * Routes vibration calls to one process-wide vibrator. The public calls fetch it through Service,
 * which creates a logging one when none is set, so they work before any setup. A vibrator set
 * later takes over for the calls that follow.
 */
#include "core/vibration_utils.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::Utils {
namespace {

class LoggingVibrator final : public IVibrator {
  public:
    void Vibrate() override { platform::Log::Info("Vibrator: vibrate"); }
    void Vibrate(int64_t ms) override {
        platform::Log::Info(fmt::format("Vibrator: vibrate {} ms", ms));
    }
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override {
        platform::Log::Info(fmt::format("Vibrator: vibrate pattern [{}] repeat {}",
                                        fmt::join(pattern, ", "), repeat));
    }
    void Cancel() override { platform::Log::Info("Vibrator: cancel"); }
};

// Returns a reference so that the setter and the lazy creation write the same pointer; the local
// static is built on first use.
std::shared_ptr<IVibrator>& Current() {
    static std::shared_ptr<IVibrator> vibrator;
    return vibrator;
}

}  // namespace

void VibrationUtils::SetVibrator(std::shared_ptr<IVibrator> vibrator) {
    // Setting null lets go of the present vibrator, and the next call then creates a logging one.
    Current() = std::move(vibrator);
}

IVibrator& VibrationUtils::Service() {
    // Resolved on first use, like the service lookup of the device.
    if (!Current()) Current() = std::make_shared<LoggingVibrator>();
    return *Current();
}

void VibrationUtils::Vibrate() {
    Service().Vibrate();
}
void VibrationUtils::Vibrate(int64_t milliseconds) {
    Service().Vibrate(milliseconds);
}
void VibrationUtils::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    Service().Vibrate(pattern, repeat);
}
void VibrationUtils::Cancel() {
    Service().Cancel();
}

}  // namespace Korvex::Core::Runtime::Utils
