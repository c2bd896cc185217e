#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::EventManager {

// Values 3 to 7 are firearms.
enum class WeaponType : uint8_t {
    Grenade = 0,
    SmokeGrenade = 1,
    KnifeBase = 2,
    PistolBase = 3,
    AK47 = 4,
    P90 = 5,
    AWM = 6,
    MP7 = 7,
};

}  // namespace Korvex::Core::Runtime::EventManager
