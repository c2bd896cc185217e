#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace platform {

// The recipes a bank is made from, by name: one effect per sound key, one loop per track.
struct SoundRecipes {
    std::vector<std::pair<std::string, EffectRecipe>> effects;
    std::vector<std::pair<std::string, Song>> music;
};

// Every sound of a set of recipes, synthesized when the bank is made (a few tens of
// milliseconds for the game's). Each recipe starts from the same noise seed, so a sound does
// not change when another is added.
class SoundBank {
  public:
    explicit SoundBank(const SoundRecipes& recipes);

    // Null for an unknown key.
    AudioClipPtr Effect(std::string_view key) const;
    AudioClipPtr Music(std::string_view track) const;
    const std::vector<std::pair<std::string, AudioClipPtr>>& effects() const { return effects_; }
    const std::vector<std::pair<std::string, AudioClipPtr>>& music() const { return music_; }

  private:
    std::vector<std::pair<std::string, AudioClipPtr>> effects_, music_;
};

}  // namespace platform
