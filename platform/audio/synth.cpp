/*
 * Builds mono clips from arithmetic alone. Tone and Noise shape oscillators or filtered noise with
 * an Envelope and add the samples into a Track, so layers simply sum. Finish then scales the sum
 * to a chosen peak and moves the samples into a clip. The two Synthesize functions drive this, one
 * through a recipe's draw function, the other by laying out a song bar by bar. Noise advances the
 * seed it is given, so the order of the drawing calls affects the sound.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {

constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTau = 2.f * std::numbers::pi_v<float>;

float Osc(Wave w, float phase) {  // phase in cycles
    // Keeps the fractional part, so the phase may grow over many cycles. The triangle starts at 1,
    // crosses 0 at a quarter cycle and reaches -1 at half.
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Square:
            return p < 0.5f ? 0.6f : -0.6f;
        case Wave::Saw:
            return 0.7f * (2.f * p - 1.f);
        case Wave::Triangle:
            return 4.f * std::fabs(p - 0.5f) - 1.f;
    }
    return 0.f;
}

// Attack, then exponential decay with time constant `decay` (0: held), and a short fade at
// the end against clicks. Stepped one sample at a time.
class Envelope {
  public:
    // fall_ is the factor per sample: a decay of 0.05 s leaves about 37% of the level after 2205
    // samples.
    Envelope(float dur, float attack, float decay)
        : dur_(dur), attack_(attack), fall_(decay > 0.f ? std::exp(-1.f / (decay * kRate)) : 1.f) {}
    float Next() {
        const float t = float(i_++) / kRate;
        float e = attack_ > 0.f && t < attack_ ? t / attack_ : 1.f;
        // The level starts falling only once the attack is over, so the two do not eat into each
        // other.
        if (t >= attack_) level_ *= fall_;
        e *= level_;
        const float fade = 0.004f;
        if (dur_ - t < fade) e *= std::max(0.f, dur_ - t) / fade;
        return e;
    }

  private:
    float dur_, attack_, fall_;
    float level_ = 1.f;
    size_t i_ = 0;
};

}  // namespace

Track::Track(float seconds, bool wrapAround) : s(size_t(seconds * kRate), 0.f), wrap(wrapAround) {}

void Tone(Track& tr, const ToneSpec& t) {
    const size_t first = size_t(t.start * kRate), n = size_t(t.dur * kRate);
    const float f1 = t.f1 > 0 ? t.f1 : t.f0;
    // The n-th root of the frequency ratio gives a sweep even in pitch: from 130 to 45 Hz it
    // passes about 76 Hz halfway. f0 must be above zero, as it divides here.
    const float sweep = std::pow(f1 / t.f0, 1.f / float(std::max<size_t>(1, n)));  // per sample
    Envelope env(t.dur, t.attack, t.decay);
    float phase = 0, f = t.f0;
    for (size_t i = 0; i < n; ++i) {
        // Vibrato bends a copy, so it never builds up in f. Summing the phase instead of computing
        // it from time keeps the wave continuous while the frequency changes.
        float fi = f;
        if (t.vibrato > 0)
            fi *= std::exp2(t.vibrato / 12.f * std::sin(kTau * 6.f * float(i) / kRate));
        f *= sweep;
        phase += fi / kRate;
        tr.Add(first + i, t.amp * env.Next() * Osc(t.wave, phase));
    }
}

void Noise(Track& tr, const NoiseSpec& n, uint32_t& seed) {
    const size_t first = size_t(n.start * kRate), count = size_t(n.dur * kRate);
    float lp = 0, hpLow = 0;
    const float hpA = n.highpass > 0 ? 1.f - std::exp(-kTau * n.highpass / kRate) : 0.f;
    Envelope env(n.dur, n.attack, n.decay);
    for (size_t i = 0; i < count; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // Maps the 32-bit state onto -1..1.
        float x = float(seed) / 2147483648.f - 1.f;
        if (n.lowpass > 0) {
            const float k = float(i) / float(count);
            const float fc =
                n.lowpassEnd > 0 ? n.lowpass * std::pow(n.lowpassEnd / n.lowpass, k) : n.lowpass;
            // One-pole low-pass; its coefficient is worked out for each sample because the cutoff
            // may be sweeping.
            lp += (1.f - std::exp(-kTau * fc / kRate)) * (x - lp);
            x = lp;
        }
        if (n.highpass > 0) {
            // Follows the low frequencies, which are then subtracted to leave the high ones.
            hpLow += hpA * (x - hpLow);
            x -= hpLow;
        }
        tr.Add(first + i, n.amp * env.Next() * x);
    }
}

// Takes the samples out of the track, which is spent afterwards. A loudest sample of 1.7 with a
// peak of 0.85 halves everything; a silent track skips the division and stays silent.
AudioClipPtr Finish(std::string name, Track& tr, float peak) {
    float p = 0;
    for (float v : tr.s) p = std::max(p, std::fabs(v));
    if (p > 0) {
        const float g = peak / p;
        for (float& v : tr.s) v *= g;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(tr.s));
}

AudioClipPtr Synthesize(std::string name, const EffectRecipe& recipe, uint32_t seed) {
    Track t(recipe.seconds);
    if (recipe.draw) recipe.draw(t, seed);
    return Finish(std::move(name), t, recipe.peak);
}

AudioClipPtr Synthesize(std::string name, const Song& song, uint32_t seed) {
    // At 120 bpm a beat is 0.5 s and a bar 2 s, so 8 bars make 16 s.
    const float beat = 60.f / song.bpm;
    Track t(beat * 4.f * float(song.bars), /*wrapAround=*/true);
    for (int bar = 0; bar < song.bars; ++bar) {
        // Chords repeat when there are fewer than bars. The list needs at least one chord, and
        // each chord at least one note, since the bass reads chord[0].
        const auto& chord = song.chords[size_t(bar) % song.chords.size()];
        const float at = beat * 4.f * float(bar);
        for (float n : chord)  // a soft pad
            Tone(t, {at, beat * 4.f, Midi(n), 0, Wave::Triangle, 0.08f, 0.15f, 0});
        const float root = chord[0] - 12.f;
        // Eight eighth notes when driving, otherwise two half notes.
        const int bassNotes = song.drive > 0.5f ? 8 : 2;
        for (int k = 0; k < bassNotes; ++k) {
            const float len = beat * 4.f / float(bassNotes);
            Tone(t, {at + len * float(k), len * 0.9f, Midi(root), 0,
                     song.drive > 0.5f ? Wave::Saw : Wave::Triangle, 0.22f, 0.005f, len * 0.6f});
        }
        for (int b = 0; b < 4; ++b) {  // drums
            const float bt = at + beat * float(b);
            // Low thump on beats 0 and 2, or on every beat when driving.
            if (b % 2 == 0 || song.drive > 0.5f)
                Tone(t,
                     {bt, 0.18f, 130, 45, Wave::Sine, 0.45f * (0.4f + song.drive), 0.001f, 0.07f});
            // Noise between roughly 900 and 6000 Hz on beats 1 and 3.
            if (song.drive > 0.3f && b % 2 == 1)
                Noise(t, {bt, 0.15f, 0.25f * song.drive, 0.001f, 0.05f, 6000, 900}, seed);
            for (int h = 0; h < (song.drive > 0.5f ? 4 : 2); ++h) {
                const float ht = bt + beat * float(h) / (song.drive > 0.5f ? 4.f : 2.f);
                // In a calm song just the half-beat tick passes; a driving one plays all four
                // sixteenths.
                if (h % 2 == 1 || song.drive > 0.5f)
                    Noise(t, {ht, 0.04f, 0.06f + 0.06f * song.drive, 0.0005f, 0.012f, 0, 7000},
                          seed);
            }
        }
    }
    const float eighth = beat * 0.5f;
    // Each note lasts 1.6 eighths and so overlaps the next; the tail of one at the very end wraps
    // into the loop's start.
    for (size_t i = 0; i < song.melody.size(); ++i)
        if (song.melody[i] > 0)
            Tone(t, {eighth * float(i), eighth * 1.6f, Midi(song.melody[i]), 0, song.lead, 0.16f,
                     0.01f, eighth * 0.9f, 0.1f});
    return Finish(std::move(name), t, 0.7f);
}

}  // namespace platform
