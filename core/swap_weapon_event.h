#pragma once
#include "core/game_event.h"
#include "core/weapon_type.h"

namespace Korvex::Core::Runtime::EventManager {

// A weapon button of the HUD.
class SwapWeaponEvent : public GameEvent {
  public:
    WeaponType WeaponSwap = WeaponType::Grenade;
};

}  // namespace Korvex::Core::Runtime::EventManager
