/*
 * Logs one info line when the grenade clip's animation event arrives.
 */
#include "game/player/take_grenade.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace game {

void TakeGrenade::OnTakeGrenade() {
    platform::Log::Info("OnTakeGrenade");
}

}  // namespace game
