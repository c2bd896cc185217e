/*
 * Event payload naming one rifle; a new event holds AK47 until set.
 */
#pragma once
#include "core/game_event.h"
#include "core/rifle.h"

namespace Korvex::Core::Runtime::EventManager {

class SelectRifleEvent : public GameEvent {
  public:
    Rifle RifleType = Rifle::AK47;
};

}  // namespace Korvex::Core::Runtime::EventManager
