/*
 * Routes game sounds to three audio sources: a background track picked by screen and game type,
 * one-shot effects looked up by key, and a footstep loop. PlaySound and PlayBgMusic reach the
 * singleton for callers and do nothing without one. The two switches are kept as 0 or 1 and act
 * through the sources' mute flags; the effects switch also governs footsteps.
 */
#include "game/flow/services/sound_manager.h"

#include "game/flow/services/session_port.h"

namespace game {

namespace {

platform::AudioClipPtr ByGameType(const std::vector<platform::AudioClipPtr>& clips) {
    SessionPort* gc = SessionPort::Current();
    // Without a running session the Main entry is used; a list too short for the game type yields
    // a null clip instead of an out-of-range read.
    const size_t i = size_t(gc ? gc->GetGameType() : GameType::Main);
    return i < clips.size() ? clips[i] : nullptr;
}

}  // namespace

void SoundManager::PlayBg(BGSoundType type) {
    platform::AudioSource* source = sound_source.Get();
    if (!source) return;
    platform::AudioClipPtr clip;
    bool loop = true;
    switch (type) {
        case BGSoundType::Menu:
            clip = BGMenu;
            break;
        case BGSoundType::InGame:
            clip = ByGameType(BGGamePlay);
            break;
        case BGSoundType::WIn:
            clip = ByGameType(BGWin);
            loop = false;
            break;
        case BGSoundType::Lose:
            clip = ByGameType(BGLose);
            loop = false;
            break;
    }
    // A null clip is assigned too, so the previous screen's track does not stay on the source.
    source->clip = clip;
    source->loop = loop;
    source->Play();
}

void SoundManager::PlayMusic(MusicSoundType type) {
    auto it = musicClicps.find(type);
    if (it == musicClicps.end() || !it->second) return;
    if (platform::AudioSource* source = music_source.Get()) source->PlayOneShot(it->second);
}

void SoundManager::PlayFootStep(bool isRun) {
    // Footsteps are a sound effect: the effects switch silences them too.
    if (platform::AudioSource* source = footStep_source.Get())
        source->mute = !isRun || stateMusic == 1;
}

void SoundManager::MuteBGSound() {
    if (sound_source) sound_source->mute = true;
    stateBG = 1;
}

void SoundManager::UnmuteBGSound() {
    if (sound_source) sound_source->mute = false;
    stateBG = 0;
}

int SoundManager::ChangeBGSound() {
    stateBG = 1 - stateBG;
    if (sound_source) sound_source->mute = stateBG == 1;
    return stateBG;
}

int SoundManager::ChangeMusicSound() {
    stateMusic = 1 - stateMusic;
    if (music_source) music_source->mute = stateMusic == 1;
    // Turning effects off silences the loop at once; turning them on leaves it muted until the
    // next PlayFootStep(true).
    if (footStep_source && stateMusic == 1) footStep_source->mute = true;
    return stateMusic;
}

void PlaySound(MusicSoundType type) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayMusic(type);
}

void PlayBgMusic(BGSoundType type) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayBg(type);
}

}  // namespace game
