#pragma once
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

// A shot: rounds left in the weapon and its magazine size.
class ShotEvent : public GameEvent {
  public:
    int CurrentAmmo = 0;
    int MaxAmmo = 0;
};

}  // namespace Korvex::Core::Runtime::EventManager
