/*
 * Turns the metrics from one replaceable source, or the defaults while it is empty, into a
 * diagonal and a phone-or-tablet choice; the overloads without arguments only fetch the metrics
 * for those that calculate.
 */
#include "core/device_utils.h"

#include <algorithm>
#include <cmath>

namespace Korvex::Core::Runtime::Utils {
namespace {

std::function<ScreenMetrics()>& Source() {
    static std::function<ScreenMetrics()> source;
    return source;
}

ScreenMetrics Current() {
    return Source() ? Source()() : ScreenMetrics{};
}

}  // namespace

void DeviceUtils::SetScreenSource(std::function<ScreenMetrics()> source) {
    Source() = std::move(source);
}

float DeviceUtils::DeviceDiagonalSizeInInches() {
    return DeviceDiagonalSizeInInches(Current());
}

float DeviceUtils::DeviceDiagonalSizeInInches(const ScreenMetrics& screen) {
    if (screen.dpi <= 0) return 0;
    const float w = float(screen.width) / screen.dpi;
    const float h = float(screen.height) / screen.dpi;
    return std::sqrt(w * w + h * h);
}

DeviceType DeviceUtils::GetDeviceType() {
    return GetDeviceType(Current());
}

DeviceType DeviceUtils::GetDeviceType(const ScreenMetrics& screen) {
    const float longSide = float(std::max(screen.width, screen.height));
    const float shortSide = float(std::min(screen.width, screen.height));
    // An empty screen would make the division below meaningless, so it counts as a phone.
    if (shortSide <= 0) return DeviceType::Phone;
    const float aspect = longSide / shortSide;
    // The default 1280 × 720 has aspect 1.78 and is a phone despite its 15.3 inches; 2048 × 1536
    // at 264 dpi gives 1.33 and 9.7 inches, a tablet.
    return aspect < 1.6f && DeviceDiagonalSizeInInches(screen) > 6.5f ? DeviceType::Tablet
                                                                      : DeviceType::Phone;
}

}  // namespace Korvex::Core::Runtime::Utils
