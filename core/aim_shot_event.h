#pragma once
#include "core/game_event.h"
#include "core/weapon_type.h"

namespace Korvex::Core::Runtime::EventManager {

// An aimed shot of the player's weapon.
class AimShotEvent : public GameEvent {
  public:
    WeaponType WeaponTypeUsed = WeaponType::Grenade;
};

}  // namespace Korvex::Core::Runtime::EventManager
