#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::EventManager {

// Shop tabs.
enum class BarType : uint8_t { Pistol = 0, Rifle = 1, Wing = 2, Hat = 3 };

}  // namespace Korvex::Core::Runtime::EventManager
