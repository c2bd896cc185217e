#pragma once
#include <functional>

#include "core/device_type.h"

namespace Korvex::Core::Runtime::Utils {

// Size of the screen as the device reports it.
struct ScreenMetrics {
    int width = 1280;  // pixels
    int height = 720;  // pixels
    float dpi = 96.f;  // pixels per inch; 0 when unknown
};

// Phone or tablet, from the screen's shape and physical size.
class DeviceUtils {
  public:
    // The app wires the window's metrics here; until then a 1280 × 720 screen at 96 dpi.
    static void SetScreenSource(std::function<ScreenMetrics()> source);

    // 0 when the dpi is unknown.
    static float DeviceDiagonalSizeInInches();
    static float DeviceDiagonalSizeInInches(const ScreenMetrics& screen);
    // Tablet when long side / short side < 1.6 and the diagonal > 6.5 inches.
    static DeviceType GetDeviceType();
    static DeviceType GetDeviceType(const ScreenMetrics& screen);
};

}  // namespace Korvex::Core::Runtime::Utils
