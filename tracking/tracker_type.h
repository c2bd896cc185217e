#pragma once
#include <cstdint>

namespace Korvex::Tracking {

// Which analytics back ends the tracking manager creates.
enum class TrackerType : uint8_t { Firebase = 0, ByteBrew = 1 };

}  // namespace Korvex::Tracking
