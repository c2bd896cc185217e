/*
 * A one-byte identifier for a rifle model, with fixed values from 0 to 9.
 */
#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::EventManager {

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

}  // namespace Korvex::Core::Runtime::EventManager
