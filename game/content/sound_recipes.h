#pragma once
#include "platform/audio/sound_bank.h"

namespace game::content {

// The game's sounds, by the names it plays them under: an effect per `MusicSoundType` name
// (go, die, jump, attack, enemyDie, click, c4Defuse, c4beep, hostageDefuse, Nade_throw,
// reload, footstep, impact, button_close, button_press, buyItem, shop_equip, knife_swing,
// win) and the music tracks menu, play, win and lose.
const platform::SoundRecipes& SoundRecipes();

}  // namespace game::content
