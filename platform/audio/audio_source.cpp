/*
 * Turns a component's fields and calls into voices on the current mixer, addressed by a key made
 * from the object's identity. Enabled sources are listed in a registry of the world; once a frame
 * the mixer calls SyncAll, which pushes their settings, so changing a public field needs no call.
 * Without a mixer, the calls change only the source's own state.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"

namespace platform {
namespace {
// Live sources by object slot and generation (not Ref<>: copies of those made while an object
// is being cloned would be recorded for re-pointing).
struct LiveSource {
    uint32_t index, generation;
    AudioSource* Get() const {
        return static_cast<AudioSource*>(detail::ObjectTable::Lookup(index, generation));
    }
};
struct LiveSources {
    std::vector<LiveSource> list;
};
std::vector<LiveSource>& Live() {
    return World::Get().Registry<LiveSources>().list;
}
}  // namespace

// The generation fills the high 32 bits, so an object that reuses a slot does not inherit its
// predecessor's voices: slot 5 gives different keys for generations 1 and 2.
uint64_t AudioSource::Key() const {
    return (uint64_t(Generation()) << 32) | InstanceId();
}

void AudioSource::Push() const {
    if (AudioMixer* m = AudioMixer::Current())
        m->SetSourceParams(Key(), volume, mute, loop, paused_);
}

void AudioSource::Play() {
    AudioMixer* m = AudioMixer::Current();
    paused_ = false;
    if (!m || !clip) return;
    // Pushed before Start so that the voice's first block has its volume and mute; Render plays a
    // source without parameters at full volume.
    Push();
    m->Start(Key(), clip, 1.f, loop, /*main=*/true);
}

void AudioSource::Stop() {
    paused_ = false;
    if (AudioMixer* m = AudioMixer::Current()) m->StopSource(Key(), /*oneShotsToo=*/false);
}

void AudioSource::Pause() {
    paused_ = true;
    Push();
}

void AudioSource::UnPause() {
    paused_ = false;
    Push();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    AudioMixer* m = AudioMixer::Current();
    if (!m || !oneShot) return;
    // Also carries the paused flag, so a one-shot started on a paused source waits until UnPause.
    Push();
    m->Start(Key(), oneShot, std::max(0.f, volumeScale), false, /*main=*/false);
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = AudioMixer::Current();
    return m && m->IsPlaying(Key());
}

float AudioSource::time() const {
    AudioMixer* m = AudioMixer::Current();
    return m ? m->PlayTime(Key()) : 0.f;
}

void AudioSource::OnEnable() {
    Live().push_back({InstanceId(), Generation()});
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    std::erase_if(Live(), [this](const LiveSource& r) { return r.Get() == this || !r.Get(); });
    if (AudioMixer* m = AudioMixer::Current()) m->StopSource(Key(), /*oneShotsToo=*/true);
}

void AudioSource::OnDestroy() {
    // Play does not check that the source is enabled, so voices may have started since OnDisable;
    // with none left this does nothing.
    if (AudioMixer* m = AudioMixer::Current()) m->StopSource(Key(), /*oneShotsToo=*/true);
}

void AudioSource::SyncAll() {
    auto& live = Live();
    // Dead entries go first, because the loop below uses Get() without a null check.
    std::erase_if(live, [](const LiveSource& r) { return !r.Get(); });
    for (auto& r : live) r.Get()->Push();
}

}  // namespace platform
