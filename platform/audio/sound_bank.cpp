#include "platform/audio/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {
namespace {

constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTau = 2.f * std::numbers::pi_v<float>;

enum class Wave { Sine, Square, Saw, Triangle };

float Osc(Wave w, float phase) {  // phase in cycles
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

float Midi(float note) {
    return 440.f * std::pow(2.f, (note - 69.f) / 12.f);
}

// A buffer that sounds are added into; with `wrap`, what runs past the end continues at the
// start, so that music loops without a seam.
struct Track {
    std::vector<float> s;
    bool wrap = false;
    explicit Track(float seconds, bool wrapAround = false)
        : s(size_t(seconds * kRate), 0.f), wrap(wrapAround) {}
    void Add(size_t i, float v) {
        if (i < s.size())
            s[i] += v;
        else if (wrap && !s.empty())
            s[i % s.size()] += v;
    }
};

// Attack, then exponential decay with time constant `decay` (0: held), and a short fade at
// the end against clicks. Stepped one sample at a time.
class Envelope {
  public:
    Envelope(float dur, float attack, float decay)
        : dur_(dur), attack_(attack), fall_(decay > 0.f ? std::exp(-1.f / (decay * kRate)) : 1.f) {}
    float Next() {
        const float t = float(i_++) / kRate;
        float e = attack_ > 0.f && t < attack_ ? t / attack_ : 1.f;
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

struct ToneSpec {
    float start = 0, dur = 0.2f;
    float f0 = 440, f1 = 0;  // f1 0: no sweep
    Wave wave = Wave::Sine;
    float amp = 0.5f, attack = 0.005f, decay = 0;  // decay 0: sustained
    float vibrato = 0;                             // depth in semitones at 6 Hz
};

void Tone(Track& tr, const ToneSpec& t) {
    const size_t first = size_t(t.start * kRate), n = size_t(t.dur * kRate);
    const float f1 = t.f1 > 0 ? t.f1 : t.f0;
    const float sweep = std::pow(f1 / t.f0, 1.f / float(std::max<size_t>(1, n)));  // per sample
    Envelope env(t.dur, t.attack, t.decay);
    float phase = 0, f = t.f0;
    for (size_t i = 0; i < n; ++i) {
        float fi = f;
        if (t.vibrato > 0)
            fi *= std::exp2(t.vibrato / 12.f * std::sin(kTau * 6.f * float(i) / kRate));
        f *= sweep;
        phase += fi / kRate;
        tr.Add(first + i, t.amp * env.Next() * Osc(t.wave, phase));
    }
}

struct NoiseSpec {
    float start = 0, dur = 0.2f;
    float amp = 0.5f, attack = 0.002f, decay = 0.05f;
    float lowpass = 0, highpass = 0;  // Hz, 0: off
    float lowpassEnd = 0;             // sweep the low-pass to this by the end (0: fixed)
};

void Noise(Track& tr, const NoiseSpec& n, uint32_t& seed) {
    const size_t first = size_t(n.start * kRate), count = size_t(n.dur * kRate);
    float lp = 0, hpLow = 0;
    const float hpA = n.highpass > 0 ? 1.f - std::exp(-kTau * n.highpass / kRate) : 0.f;
    Envelope env(n.dur, n.attack, n.decay);
    for (size_t i = 0; i < count; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        float x = float(seed) / 2147483648.f - 1.f;
        if (n.lowpass > 0) {
            const float k = float(i) / float(count);
            const float fc =
                n.lowpassEnd > 0 ? n.lowpass * std::pow(n.lowpassEnd / n.lowpass, k) : n.lowpass;
            lp += (1.f - std::exp(-kTau * fc / kRate)) * (x - lp);
            x = lp;
        }
        if (n.highpass > 0) {
            hpLow += hpA * (x - hpLow);
            x -= hpLow;
        }
        tr.Add(first + i, n.amp * env.Next() * x);
    }
}

AudioClipPtr Finish(std::string name, Track& tr, float peak = 0.85f) {
    float p = 0;
    for (float v : tr.s) p = std::max(p, std::fabs(v));
    if (p > 0) {
        const float g = peak / p;
        for (float& v : tr.s) v *= g;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(tr.s));
}

// ---- effects -------------------------------------------------------------------------------

AudioClipPtr MakeEffect(std::string_view key, uint32_t seed) {
    const std::string name(key);
    if (key == "go") {
        Track t(0.45f);
        Tone(t, {0.f, 0.14f, Midi(72), 0, Wave::Square, 0.4f, 0.004f, 0.1f});
        Tone(t, {0.12f, 0.3f, Midi(79), 0, Wave::Square, 0.45f, 0.004f, 0.15f});
        Tone(t, {0.12f, 0.3f, Midi(67), 0, Wave::Triangle, 0.3f, 0.004f, 0.15f});
        return Finish(name, t);
    }
    if (key == "die") {
        Track t(0.9f);
        Tone(t, {0.f, 0.85f, 330, 70, Wave::Saw, 0.6f, 0.01f, 0.4f, 0.3f});
        Noise(t, {0.f, 0.3f, 0.3f, 0.002f, 0.08f, 1200, 0, 200}, seed);
        return Finish(name, t);
    }
    if (key == "jump") {
        Track t(0.2f);
        Tone(t, {0.f, 0.18f, 280, 720, Wave::Sine, 0.6f, 0.003f, 0.12f});
        Noise(t, {0.f, 0.06f, 0.15f, 0.001f, 0.02f, 900}, seed);
        return Finish(name, t);
    }
    if (key == "attack") {  // the gunshot: a crack, a body and a low thump
        Track t(0.35f);
        Noise(t, {0.f, 0.05f, 0.9f, 0.0005f, 0.01f, 0, 1500}, seed);
        Noise(t, {0.f, 0.3f, 0.7f, 0.001f, 0.06f, 4000, 0, 300}, seed);
        Tone(t, {0.f, 0.2f, 110, 45, Wave::Sine, 0.8f, 0.001f, 0.06f});
        return Finish(name, t, 0.95f);
    }
    if (key == "enemyDie") {
        Track t(0.55f);
        Tone(t, {0.f, 0.5f, 190, 85, Wave::Saw, 0.5f, 0.02f, 0.22f, 0.5f});
        Tone(t, {0.f, 0.5f, 285, 128, Wave::Saw, 0.2f, 0.02f, 0.2f, 0.5f});
        Noise(t, {0.f, 0.15f, 0.2f, 0.005f, 0.05f, 1500}, seed);
        return Finish(name, t);
    }
    if (key == "click") {
        Track t(0.05f);
        Tone(t, {0.f, 0.03f, 1800, 1200, Wave::Sine, 0.6f, 0.0005f, 0.008f});
        Noise(t, {0.f, 0.01f, 0.3f, 0.0002f, 0.003f, 0, 2000}, seed);
        return Finish(name, t, 0.6f);
    }
    if (key == "c4Defuse") {
        Track t(0.75f);
        for (int i = 0; i < 3; ++i)
            Tone(t, {0.12f * float(i), 0.09f, Midi(76.f + 2.f * float(i)), 0, Wave::Square, 0.35f,
                     0.002f, 0.05f});
        Tone(t, {0.36f, 0.38f, Midi(84), 0, Wave::Sine, 0.5f, 0.005f, 0.18f});
        Tone(t, {0.36f, 0.38f, Midi(91), 0, Wave::Sine, 0.2f, 0.005f, 0.12f});
        return Finish(name, t);
    }
    if (key == "c4beep") {
        Track t(0.14f);
        Tone(t, {0.f, 0.12f, 2093, 0, Wave::Square, 0.5f, 0.002f, 0});
        return Finish(name, t, 0.6f);
    }
    if (key == "hostageDefuse") {
        Track t(0.9f);
        const float notes[] = {60, 64, 67, 72};
        for (int i = 0; i < 4; ++i)
            Tone(t, {0.1f * float(i), 0.8f - 0.1f * float(i), Midi(notes[i]), 0, Wave::Triangle,
                     0.4f, 0.005f, 0.3f});
        return Finish(name, t);
    }
    if (key == "Nade_throw") {  // a whoosh that swells and fades
        Track t(0.45f);
        Noise(t, {0.f, 0.42f, 0.8f, 0.18f, 0.12f, 500, 200, 2500}, seed);
        Tone(t, {0.f, 0.1f, 500, 300, Wave::Sine, 0.15f, 0.002f, 0.03f});
        return Finish(name, t);
    }
    if (key == "reload") {  // magazine out, magazine in
        Track t(0.5f);
        for (float at : {0.f, 0.28f}) {
            Noise(t, {at, 0.06f, 0.6f, 0.0005f, 0.012f, 0, 2500}, seed);
            Tone(t, {at, 0.08f, at > 0 ? 2400.f : 1900.f, 0, Wave::Sine, 0.3f, 0.0005f, 0.02f});
            Tone(t, {at + 0.005f, 0.06f, 180, 120, Wave::Triangle, 0.3f, 0.001f, 0.02f});
        }
        return Finish(name, t);
    }
    if (key == "footstep") {
        Track t(0.14f);
        Noise(t, {0.f, 0.12f, 0.8f, 0.002f, 0.03f, 700}, seed);
        Tone(t, {0.f, 0.08f, 90, 60, Wave::Sine, 0.4f, 0.002f, 0.025f});
        return Finish(name, t, 0.5f);
    }
    if (key == "impact") {
        Track t(0.18f);
        Noise(t, {0.f, 0.16f, 0.8f, 0.0005f, 0.03f, 5000, 400, 800}, seed);
        Tone(t, {0.f, 0.1f, 240, 120, Wave::Sine, 0.4f, 0.001f, 0.03f});
        return Finish(name, t, 0.7f);
    }
    if (key == "button_close") {
        Track t(0.1f);
        Tone(t, {0.f, 0.09f, 900, 480, Wave::Triangle, 0.6f, 0.002f, 0.04f});
        return Finish(name, t, 0.6f);
    }
    if (key == "button_press") {
        Track t(0.1f);
        Tone(t, {0.f, 0.09f, 520, 980, Wave::Triangle, 0.6f, 0.002f, 0.04f});
        return Finish(name, t, 0.6f);
    }
    if (key == "buyItem") {  // a coin
        Track t(0.45f);
        Tone(t, {0.f, 0.08f, Midi(83), 0, Wave::Square, 0.35f, 0.002f, 0});
        Tone(t, {0.08f, 0.36f, Midi(88), 0, Wave::Square, 0.35f, 0.002f, 0.12f});
        return Finish(name, t, 0.7f);
    }
    if (key == "shop_equip") {
        Track t(0.35f);
        Noise(t, {0.f, 0.05f, 0.6f, 0.0005f, 0.01f, 0, 3000}, seed);
        Tone(t, {0.03f, 0.3f, Midi(55), 0, Wave::Saw, 0.25f, 0.003f, 0.1f});
        Tone(t, {0.03f, 0.3f, Midi(62), 0, Wave::Saw, 0.2f, 0.003f, 0.1f});
        Tone(t, {0.f, 0.12f, 3200, 2600, Wave::Sine, 0.2f, 0.0005f, 0.03f});
        return Finish(name, t, 0.7f);
    }
    if (key == "knife_swing") {
        Track t(0.28f);
        Noise(t, {0.f, 0.26f, 0.8f, 0.06f, 0.06f, 2500, 1200, 7000}, seed);
        return Finish(name, t, 0.7f);
    }
    if (key == "win") {  // a short fanfare
        Track t(1.3f);
        const float notes[] = {60, 64, 67, 72};
        for (int i = 0; i < 4; ++i)
            Tone(t, {0.12f * float(i), 0.14f, Midi(notes[i] + 12.f), 0, Wave::Square, 0.3f, 0.003f,
                     0.08f});
        for (float n : {60.f, 64.f, 67.f, 72.f})
            Tone(t, {0.48f, 0.8f, Midi(n + 12.f), 0, Wave::Saw, 0.18f, 0.01f, 0.45f, 0.15f});
        Tone(t, {0.48f, 0.8f, Midi(48), 0, Wave::Triangle, 0.35f, 0.01f, 0.5f});
        return Finish(name, t);
    }
    return nullptr;
}

// ---- music ---------------------------------------------------------------------------------

struct Song {
    float bpm;
    int bars;                                // 4 beats each
    std::vector<std::vector<float>> chords;  // one per bar, MIDI notes
    std::vector<float> melody;               // one note per eighth, 0 = rest
    Wave lead;
    float drive;  // 0 calm .. 1 driving drums and bass
};

AudioClipPtr MakeMusic(std::string_view name, const Song& song, uint32_t seed) {
    const float beat = 60.f / song.bpm;
    Track t(beat * 4.f * float(song.bars), /*wrapAround=*/true);
    for (int bar = 0; bar < song.bars; ++bar) {
        const auto& chord = song.chords[size_t(bar) % song.chords.size()];
        const float at = beat * 4.f * float(bar);
        for (float n : chord)  // a soft pad
            Tone(t, {at, beat * 4.f, Midi(n), 0, Wave::Triangle, 0.08f, 0.15f, 0});
        const float root = chord[0] - 12.f;
        const int bassNotes = song.drive > 0.5f ? 8 : 2;
        for (int k = 0; k < bassNotes; ++k) {
            const float len = beat * 4.f / float(bassNotes);
            Tone(t, {at + len * float(k), len * 0.9f, Midi(root), 0,
                     song.drive > 0.5f ? Wave::Saw : Wave::Triangle, 0.22f, 0.005f, len * 0.6f});
        }
        for (int b = 0; b < 4; ++b) {  // drums
            const float bt = at + beat * float(b);
            if (b % 2 == 0 || song.drive > 0.5f)
                Tone(t,
                     {bt, 0.18f, 130, 45, Wave::Sine, 0.45f * (0.4f + song.drive), 0.001f, 0.07f});
            if (song.drive > 0.3f && b % 2 == 1)
                Noise(t, {bt, 0.15f, 0.25f * song.drive, 0.001f, 0.05f, 6000, 900}, seed);
            for (int h = 0; h < (song.drive > 0.5f ? 4 : 2); ++h) {
                const float ht = bt + beat * float(h) / (song.drive > 0.5f ? 4.f : 2.f);
                if (h % 2 == 1 || song.drive > 0.5f)
                    Noise(t, {ht, 0.04f, 0.06f + 0.06f * song.drive, 0.0005f, 0.012f, 0, 7000},
                          seed);
            }
        }
    }
    const float eighth = beat * 0.5f;
    for (size_t i = 0; i < song.melody.size(); ++i)
        if (song.melody[i] > 0)
            Tone(t, {eighth * float(i), eighth * 1.6f, Midi(song.melody[i]), 0, song.lead, 0.16f,
                     0.01f, eighth * 0.9f, 0.1f});
    return Finish(std::string(name), t, 0.7f);
}

Song SongFor(std::string_view track) {
    if (track == "menu")
        return {90,
                4,
                {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
                {69, 0, 72, 76, 0, 72, 69, 0, 65, 0, 69, 72, 0, 69, 65, 0,
                 64, 0, 67, 72, 0, 67, 64, 0, 62, 0, 67, 71, 0, 67, 62, 0},
                Wave::Sine,
                0.2f};
    if (track == "play")
        return {128,
                4,
                {{52, 55, 59}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}},
                {64, 0, 64, 67, 0, 64, 71, 0, 69, 0, 67, 0, 64, 0, 62, 0,
                 64, 0, 64, 67, 0, 64, 72, 0, 71, 0, 69, 0, 67, 0, 66, 0},
                Wave::Square,
                0.9f};
    if (track == "win")
        return {120,
                4,
                {{60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {60, 64, 67}},
                {72, 76, 79, 84, 79, 76, 72, 0, 71, 74, 79, 83, 79, 74, 71, 0,
                 69, 72, 77, 81, 77, 72, 69, 0, 72, 76, 79, 84, 0,  84, 0,  0},
                Wave::Square,
                0.6f};
    return {70,
            2,
            {{50, 53, 57}, {45, 49, 52}},  // lose
            {69, 0, 0, 65, 0, 0, 62, 0, 64, 0, 0, 61, 0, 0, 57, 0},
            Wave::Triangle,
            0.1f};
}

}  // namespace

const std::vector<std::string_view>& SoundBank::EffectKeys() {
    static const std::vector<std::string_view> keys = {
        "go",       "die",          "jump",          "attack",     "enemyDie",   "click",
        "c4Defuse", "c4beep",       "hostageDefuse", "Nade_throw", "reload",     "footstep",
        "impact",   "button_close", "button_press",  "buyItem",    "shop_equip", "knife_swing",
        "win"};
    return keys;
}

const std::vector<std::string_view>& SoundBank::MusicTracks() {
    static const std::vector<std::string_view> tracks = {"menu", "play", "win", "lose"};
    return tracks;
}

SoundBank::SoundBank() {
    uint32_t seed = 0x9E3779B9u;
    for (std::string_view k : EffectKeys())
        effects_.emplace_back(std::string(k), MakeEffect(k, seed));
    for (std::string_view m : MusicTracks())
        music_.emplace_back(std::string(m), MakeMusic(m, SongFor(m), seed));
}

AudioClipPtr SoundBank::Effect(std::string_view key) const {
    for (auto& [k, c] : effects_)
        if (k == key) return c;
    return nullptr;
}

AudioClipPtr SoundBank::Music(std::string_view track) const {
    for (auto& [k, c] : music_)
        if (k == track) return c;
    return nullptr;
}

}  // namespace platform
