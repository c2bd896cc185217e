/*
 * Mixes playing voices into interleaved stereo blocks and drops each voice once its clip runs out.
 * Start and StopSource edit the voice list and SetSourceParams keeps one record of volume, mute
 * and pause per source; Render joins the two by source key. With a device open, its callback pulls
 * Render; otherwise AfterRoutines calls it with as many frames as real time has passed. mutex_
 * guards the voices, the parameters and the master volume, since a device may render on another
 * thread.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace platform {
namespace {
bool SilentDriver() {
    const char* d = std::getenv("SDL_AUDIODRIVER");
    if (!d) return false;
    const std::string_view v(d);
    return v == "dummy" || v == "none";
}
}  // namespace

AudioMixer::AudioMixer(Engine& engine, bool openDevice)
    : engine_(engine), current_(engine.world(), this) {
    voices_.reserve(64);
    if (openDevice && !engine.options().headless && !SilentDriver()) OpenDevice();
    engine_.AddSystem(this);
}

// Closes the device in the body, while the voices and the mutex still exist: members are destroyed
// only afterwards, and a callback may need them until then.
AudioMixer::~AudioMixer() {
    engine_.RemoveSystem(this);
    CloseDevice();
}

AudioMixer* AudioMixer::Current() {
    return CurrentSystem<AudioMixer>();
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::Start(uint64_t source, AudioClipPtr clip, float gain, bool loop, bool main) {
    // Keeping empty clips out is what lets Render wrap a loop to sample 0 and read it without
    // another bounds check.
    if (!clip || clip->samples().empty()) return;
    std::lock_guard lock(mutex_);
    if (main) std::erase_if(voices_, [&](const Voice& v) { return v.source == source && v.main; });
    voices_.push_back({source, std::move(clip), 0.0, gain, loop, main});
}

void AudioMixer::StopSource(uint64_t source, bool oneShotsToo) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_,
                  [&](const Voice& v) { return v.source == source && (v.main || oneShotsToo); });
    // A plain stop keeps the parameters, because one-shots of the source may still sound and need
    // its volume.
    if (oneShotsToo) std::erase_if(params_, [&](const Params& p) { return p.source == source; });
}

void AudioMixer::SetSourceParams(uint64_t source, float volume, bool mute, bool loop, bool paused) {
    std::lock_guard lock(mutex_);
    Params* p = nullptr;
    for (auto& q : params_)
        if (q.source == source) p = &q;
    if (!p) p = &params_.emplace_back(Params{source});
    p->volume = std::clamp(volume, 0.f, 1.f);
    p->mute = mute;
    p->paused = paused;
    // Looping belongs to the main voice alone, so one-shots of a looping source still end.
    for (auto& v : voices_)
        if (v.source == source && v.main) v.loop = loop;
}

bool AudioMixer::IsPlaying(uint64_t source) const {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.source == source && v.main) return true;
    return false;
}

float AudioMixer::PlayTime(uint64_t source) const {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.source == source && v.main) return float(v.position / AudioClip::kSampleRate);
    return 0.f;
}

int AudioMixer::VoiceCount(uint64_t source) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [&](const Voice& v) { return v.source == source; }));
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return int(voices_.size());
}

// Call with mutex_ held and use the result before releasing it: adding or erasing parameters can
// move the elements.
const AudioMixer::Params* AudioMixer::FindParams(uint64_t source) const {
    for (auto& p : params_)
        if (p.source == source) return &p;
    return nullptr;
}

void AudioMixer::Render(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const Params* p = FindParams(v.source);
        // Skipped before its position moves, a paused voice resumes where it stopped and still
        // counts as playing.
        if (p && p->paused) continue;
        const float gain = v.gain * (p ? (p->mute ? 0.f : p->volume) : 1.f) * master_;
        const auto& s = v.clip->samples();
        const size_t n = s.size();
        size_t pos = size_t(v.position);
        for (int i = 0; i < frames; ++i) {
            // Tested before reading, so a loop that ended exactly on a block's last frame wraps at
            // the start of the next block.
            if (pos >= n) {
                if (!v.loop) break;
                pos = 0;
            }
            const float x = s[pos++] * gain;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
        v.position = double(pos);
        if (!v.loop && pos >= n) v.clip.reset();  // finished: dropped below
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.clip; });
    // Overlapping loud sounds bend softly into full scale instead of clipping hard.
    for (int i = 0; i < frames * 2; ++i) {
        const float a = std::fabs(out[i]);
        // Continuous at 0.8, then flattening: a sum of 1.0 becomes about 0.95, and 2.0 just about
        // 1.0.
        if (a > 0.8f) out[i] = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), out[i]);
    }
}

void AudioMixer::AfterRoutines() {
    AudioSource::SyncAll();
    if (device_) return;
    // No device: play the sounds into a scratch buffer so that they still end on time.
    const int frames = int(Time::unscaledDeltaTime() * AudioClip::kSampleRate + 0.5f);
    // At 1/60 s this is 735 frames; a frame of no length advances nothing.
    if (frames <= 0) return;
    {
        // The lock ends with this block because Render takes the same non-recursive mutex and
        // would deadlock.
        std::lock_guard lock(mutex_);
        if (voices_.empty()) return;
    }
    scratch_.resize(size_t(frames) * 2);
    Render(scratch_.data(), frames);
}

}  // namespace platform
