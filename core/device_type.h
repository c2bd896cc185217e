/*
 * Gives the two screen classes that GetDeviceType returns fixed 32-bit values.
 */
#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::Utils {

enum class DeviceType : int32_t { Phone = 0, Tablet = 1 };

}  // namespace Korvex::Core::Runtime::Utils
