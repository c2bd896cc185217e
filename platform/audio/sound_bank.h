#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// Every sound of the game, synthesized when the bank is made (a few tens of milliseconds):
// one effect per sound key and a seamless music loop per track. Process lifetime.
//
// Effect keys: go, die, jump, attack, enemyDie, click, c4Defuse, c4beep, hostageDefuse,
// Nade_throw, reload, footstep, impact, button_close, button_press, buyItem, shop_equip,
// knife_swing, win. Music: menu, play, win, lose.
class SoundBank {
  public:
    SoundBank();

    // Null for an unknown key.
    AudioClipPtr Effect(std::string_view key) const;
    AudioClipPtr Music(std::string_view track) const;
    const std::vector<std::pair<std::string, AudioClipPtr>>& effects() const { return effects_; }
    const std::vector<std::pair<std::string, AudioClipPtr>>& music() const { return music_; }

    static const std::vector<std::string_view>& EffectKeys();
    static const std::vector<std::string_view>& MusicTracks();

  private:
    std::vector<std::pair<std::string, AudioClipPtr>> effects_, music_;
};

}  // namespace platform
