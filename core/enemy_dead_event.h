/*
 * Carries no data: its run-time class alone selects the subscribers called.
 */
#pragma once
#include "core/game_event.h"

namespace Korvex::Core::Runtime::EventManager {

class EnemyDeadEvent : public GameEvent {};

}  // namespace Korvex::Core::Runtime::EventManager
