#pragma once

#include <string>

#include "game/flow/data/game_enums.h"
#include "platform/canvas/sprite.h"

namespace game {

// The drawn icon of a weapon: "rifle_ak47", "pistol_de" …, the family's generic "rifle" or
// "pistol" for an index without a weapon, "coin" for gold.
std::string WeaponIconName(RewardType type, int index);
// The picture of a reward (a rifle or pistol of the sprite collection) as a drawn icon.
platform::Sprite RewardSprite(RewardType type, int index);

}  // namespace game
