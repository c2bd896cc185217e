#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/world.h"

namespace platform {

class Engine;

// Mixes every playing sound onto the audio device (SDL on the desktop, Web Audio in the
// browser; stereo, 44.1 kHz). Headless runs, and
// SDL_AUDIODRIVER=dummy or none, open no device: sounds still start, advance with real time and
// end, silently, so game logic behaves the same. Made by whoever builds the engine; registers
// itself and is reached through Current() while it lives.
class AudioMixer final : public EngineSystem {
  public:
    // `openDevice` false forces the silent mode.
    explicit AudioMixer(Engine& engine, bool openDevice = true);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    static AudioMixer* Current();

    bool hasDevice() const { return device_ != 0; }
    // Multiplies everything (0..1); the listener's volume.
    void SetMasterVolume(float volume);

    // Step 5: pushes the sources' volume and mute; without a device, advances the sounds.
    void AfterRoutines() override;

    // Voices belong to a source key (its object id); `main` marks the voice of Play (one per
    // source), the others are one-shots that overlap.
    void Start(uint64_t source, AudioClipPtr clip, float gain, bool loop, bool main);
    void StopSource(uint64_t source, bool oneShotsToo);
    void SetSourceParams(uint64_t source, float volume, bool mute, bool loop, bool paused);
    bool IsPlaying(uint64_t source) const;  // its main voice
    float PlayTime(uint64_t source) const;  // seconds into its main voice
    int VoiceCount(uint64_t source) const;  // main and one-shots
    int VoiceCount() const;

    // Mixes `frames` stereo frames into `out` (interleaved) and advances the voices: what the
    // device callback runs; silent runs use it to advance.
    void Render(float* out, int frames);

  private:
    struct Voice {
        uint64_t source = 0;
        AudioClipPtr clip;
        double position = 0;  // samples
        float gain = 1;
        bool loop = false, main = false;
    };
    struct Params {
        uint64_t source = 0;
        float volume = 1;
        bool mute = false, paused = false;
    };
    const Params* FindParams(uint64_t source) const;
    // The output device of the build's back end; without one the mixer stays silent.
    void OpenDevice();
    void CloseDevice();
    static void Callback(void* self, uint8_t* stream, int len);

    Engine& engine_;
    SystemRegistration<AudioMixer> current_;
    uint32_t device_ = 0;
    bool initialisedSdl_ = false;
    mutable std::mutex mutex_;  // voices and params, shared with the device thread
    std::vector<Voice> voices_;
    std::vector<Params> params_;
    std::vector<float> scratch_;
    float master_ = 1.f;
};

}  // namespace platform
