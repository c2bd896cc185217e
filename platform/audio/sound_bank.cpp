/*
 * Renders a set of recipes into clips once, in the constructor; later lookups by name only hand
 * out the stored clips.
 */
#include "platform/audio/sound_bank.h"

namespace platform {
namespace {

// Must not be zero: the noise generator's xorshift would never leave it.
constexpr uint32_t kSeed = 0x9E3779B9u;

// Scans in recipe order, so the first of two equal names wins.
AudioClipPtr Find(const std::vector<std::pair<std::string, AudioClipPtr>>& clips,
                  std::string_view name) {
    for (auto& [k, c] : clips)
        if (k == name) return c;
    return nullptr;
}

}  // namespace

SoundBank::SoundBank(const SoundRecipes& recipes) {
    for (const auto& [key, recipe] : recipes.effects)
        effects_.emplace_back(key, Synthesize(key, recipe, kSeed));
    for (const auto& [track, song] : recipes.music)
        music_.emplace_back(track, Synthesize(track, song, kSeed));
}

AudioClipPtr SoundBank::Effect(std::string_view key) const {
    return Find(effects_, key);
}

AudioClipPtr SoundBank::Music(std::string_view track) const {
    return Find(music_, track);
}

}  // namespace platform
