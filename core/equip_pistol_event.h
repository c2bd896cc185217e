/*
 * Carries one pistol value to subscribers, Pistol::Pistol unless the raiser sets another.
 */
#pragma once
#include "core/game_event.h"
#include "core/pistol.h"

namespace Korvex::Core::Runtime::EventManager {

class EquipPistolEvent : public GameEvent {
  public:
    Pistol PistolType = Pistol::Pistol;
};

}  // namespace Korvex::Core::Runtime::EventManager
