#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::Utils {

// How many digits a number may show before it is shortened (3, 6, 9 or 12).
enum class NumberLengthType : uint8_t { Short = 1, Medium = 2, Long = 3, VeryLong = 4 };

}  // namespace Korvex::Core::Runtime::Utils
