#pragma once
#include <map>
#include <vector>

#include "core/serialized_singleton.h"
#include "game/flow/data/game_enums.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/object.h"

namespace game {

// The one place that plays audio (process lifetime, persistent): the background track by
// screen and game type, one-shot effects by key, the footstep loop, and the two mute switches
// of the settings screen (not saved: audible at every launch).
class SoundManager : public Korvex::Core::Runtime::Singleton::SerializedSingleton<SoundManager> {
  public:
    static constexpr Korvex::Core::Runtime::Singleton::SingletonAttribute kSingleton{"SoundManager",
                                                                                     true};

    platform::AudioClipPtr BGMenu;
    // Indexed by GameType.
    std::vector<platform::AudioClipPtr> BGGamePlay, BGWin, BGLose;
    std::map<MusicSoundType, platform::AudioClipPtr> musicClicps;
    platform::Ref<platform::AudioSource> sound_source;     // the background track
    platform::Ref<platform::AudioSource> music_source;     // the effects
    platform::Ref<platform::AudioSource> footStep_source;  // the footstep loop
    int stateBG = 0;                                       // 1: background muted
    int stateMusic = 0;                                    // 1: effects muted

    void PlayBg(BGSoundType type);
    // Plays the effect once over earlier ones; a key without a clip is silent.
    void PlayMusic(MusicSoundType type);
    // The footstep loop is heard only while running.
    void PlayFootStep(bool isRun);
    void MuteBGSound();
    void UnmuteBGSound();
    // Flips the switch; returns the new state (1 muted).
    int ChangeBGSound();
    int ChangeMusicSound();

  protected:
    void Init() override {}
};

// The game's one-shot sounds and the screens' music; the manager lives in the loading scene, so
// a gameplay scene opened on its own (tests, tools) has none and these do nothing.
void PlaySound(MusicSoundType type);
void PlayBgMusic(BGSoundType type);

}  // namespace game
