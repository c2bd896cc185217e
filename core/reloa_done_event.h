#pragma once
#include "core/game_event.h"
#include "core/weapon_type.h"

namespace Korvex::Core::Runtime::EventManager {

// A finished reload, with the refilled ammunition.
class ReloaDoneEvent : public GameEvent {
  public:
    WeaponType WeaponTypeUsed = WeaponType::Grenade;
    int Ammo = 0;
};

}  // namespace Korvex::Core::Runtime::EventManager
