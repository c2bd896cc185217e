#pragma once

#include <string>

#include "game/flow/game_enums.h"
#include "platform/canvas/sprite.h"

namespace game {

// What the screens ask of the persistent managers. The managers live in the loading scene, so
// a gameplay scene opened on its own (tests, tools) has none of them and the calls do nothing.
void PlayButtonSound(MusicSoundType type);
void PlayBgMusic(BGSoundType type);
void RequestInterstitial(const std::string& placement);
// The drawn icon of a weapon: "rifle_ak47", "pistol_de" …, the family's generic "rifle" or
// "pistol" for an index without a weapon, "coin" for gold.
std::string WeaponIconName(RewardType type, int index);
// The picture of a reward (a rifle or pistol of the sprite collection) as a drawn icon.
platform::Sprite RewardSprite(RewardType type, int index);

}  // namespace game
