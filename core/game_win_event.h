/*
 * Signals a win by its type alone and carries no data.
 */
#pragma once
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

class GameWinEvent : public GameEvent {};

}  // namespace Korvex::Core::Runtime::EventManager
