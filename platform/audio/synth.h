#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// The synthesizer the sound recipes are written in: oscillators and filtered noise with
// envelopes, added into a track, then normalised into a clip.

enum class Wave { Sine, Square, Saw, Triangle };

// The frequency of a MIDI note (69: A 440 Hz). Inline, so recipes' constant notes fold.
inline float Midi(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// A buffer that sounds are added into; with `wrap`, what runs past the end continues at the
// start, so that music loops without a seam.
struct Track {
    std::vector<float> s;
    bool wrap = false;
    explicit Track(float seconds, bool wrapAround = false);
    void Add(size_t i, float v) {
        if (i < s.size())
            s[i] += v;
        else if (wrap && !s.empty())
            s[i % s.size()] += v;
    }
};

struct ToneSpec {
    float start = 0, dur = 0.2f;
    float f0 = 440, f1 = 0;  // f1 0: no sweep
    Wave wave = Wave::Sine;
    float amp = 0.5f, attack = 0.005f, decay = 0;  // decay 0: sustained
    float vibrato = 0;                             // depth in semitones at 6 Hz
};

void Tone(Track& tr, const ToneSpec& t);

struct NoiseSpec {
    float start = 0, dur = 0.2f;
    float amp = 0.5f, attack = 0.002f, decay = 0.05f;
    float lowpass = 0, highpass = 0;  // Hz, 0: off
    float lowpassEnd = 0;             // sweep the low-pass to this by the end (0: fixed)
};

// `seed` is the noise generator's state, advanced by every sample.
void Noise(Track& tr, const NoiseSpec& n, uint32_t& seed);

// The track scaled to `peak`, as a clip.
AudioClipPtr Finish(std::string name, Track& tr, float peak = 0.85f);

// A sound effect: a track of `seconds`, drawn by `draw`, finished at `peak`.
struct EffectRecipe {
    float seconds = 0.2f;
    float peak = 0.85f;
    std::function<void(Track&, uint32_t& seed)> draw;
};

// A music loop: a pad on the chords, bass and drums by `drive`, and a lead melody.
struct Song {
    float bpm;
    int bars;                                // 4 beats each
    std::vector<std::vector<float>> chords;  // one per bar, MIDI notes
    std::vector<float> melody;               // one note per eighth, 0 = rest
    Wave lead;
    float drive;  // 0 calm .. 1 driving drums and bass
};

AudioClipPtr Synthesize(std::string name, const EffectRecipe& recipe, uint32_t seed);
// A loop whose end runs into its start without a seam.
AudioClipPtr Synthesize(std::string name, const Song& song, uint32_t seed);

}  // namespace platform
