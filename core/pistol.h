/*
 * Lists the two pistol kinds, each stored in one byte.
 */
#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::EventManager {

enum class Pistol : uint8_t { Pistol = 0, DE = 1 };

}  // namespace Korvex::Core::Runtime::EventManager
