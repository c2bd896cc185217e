#pragma once
#include "platform/engine/game_object.h"

namespace game {

class PlayerShopManager;

// Puts the shop's preview onto the gameplay scene's stand: one low-poly model per rifle and
// per pistol above the pedestal, the shop camera (tagged "MainCamera" with a higher depth, so
// it takes over while it is on) and the PlayerShopManager that switches them.
PlayerShopManager* AttachPlayerShopManager(platform::GameObject* stand);

}  // namespace game
