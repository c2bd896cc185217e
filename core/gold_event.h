#pragma once
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

// The new gold total.
class GoldEvent : public GameEvent {
  public:
    int Gold = 0;
};

}  // namespace Korvex::Core::Runtime::EventManager
