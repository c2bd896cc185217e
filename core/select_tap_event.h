#pragma once
#include "core/bar_type.h"
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

// The shop tab to show.
class SelectTapEvent : public GameEvent {
  public:
    BarType TapSelectType = BarType::Pistol;
};

}  // namespace Korvex::Core::Runtime::EventManager
