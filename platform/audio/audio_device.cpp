/*
 * Connects the mixer to SDL's audio output, from opening the device to closing it. If SDL or the
 * device cannot be opened, a warning is logged and the program runs on without sound.
 */
#include <SDL.h>

#include "platform/audio/audio_mixer.h"
#include "platform/engine/log.h"

namespace platform {

// The desktop device: SDL pulls mixed frames from its own audio thread.
void AudioMixer::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        initialisedSdl_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = AudioClip::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &AudioMixer::Callback;
        want.userdata = this;
        // The final 0 allows no change to the requested format, so SDL converts where needed and
        // Render can count on stereo floats at kSampleRate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0)
            Log::Warning(std::string("Audio: no output device, sound is off (") + SDL_GetError() +
                         ")");
        else
            SDL_PauseAudioDevice(device_, 0);
    } else {
        Log::Warning(std::string("Audio: SDL audio unavailable, sound is off (") + SDL_GetError() +
                     ")");
    }
}

void AudioMixer::CloseDevice() {
    // Closed before the subsystem shuts down, which also ends the callbacks into this mixer. The
    // resets below let a second call do nothing.
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    initialisedSdl_ = false;
}

// len is in bytes: 8192 of them are 1024 stereo frames of 8 bytes each.
void AudioMixer::Callback(void* self, uint8_t* stream, int len) {
    static_cast<AudioMixer*>(self)->Render(reinterpret_cast<float*>(stream),
                                           len / int(sizeof(float) * 2));
}

}  // namespace platform
