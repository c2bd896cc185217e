#pragma once
#include <cstdint>

// Enumerations carried by the bus events; the game uses these as its own.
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

enum class Rifle : uint8_t {
    AK47 = 0,
    ACE32 = 1,
    AWM = 2,
    FAMAS = 3,
    M4A1 = 4,
    MP7 = 5,
    UZI = 6,
    VECTOR = 7,
    SCOUT = 8,
    SNIPER = 9,
};

enum class Pistol : uint8_t { Pistol = 0, DE = 1 };

// Shop tabs.
enum class BarType : uint8_t { Pistol = 0, Rifle = 1, Wing = 2, Hat = 3 };

}  // namespace Korvex::Core::Runtime::EventManager
