#pragma once
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace platform {

// Plays clips on the mixer: one clip at a time through Play (restarts it), any number of
// overlapping one-shots through PlayOneShot. Volume and mute apply to both and are read every
// frame; disabling or destroying the source stops everything it plays. Silent, but otherwise
// the same, when no AudioMixer exists.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;         // what Play plays
    float volume = 1.f;        // 0..1
    bool mute = false;         // keeps playing, silently
    bool loop = false;         // Play's clip starts over at its end
    bool playOnAwake = false;  // Play when the source becomes active

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever else plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);
    // Play's clip is playing (paused counts as playing).
    bool isPlaying() const;
    // Seconds into Play's clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Pushes every live source's volume, mute and loop to the mixer (the mixer calls it).
    static void SyncAll();

  private:
    uint64_t Key() const;
    void Push() const;
    bool paused_ = false;
};

}  // namespace platform
