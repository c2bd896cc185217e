#include <emscripten.h>

#include "platform/audio/audio_mixer.h"
#include "platform/engine/log.h"

// The web device: Web Audio pulls mixed frames on the page's own thread, between frames.
namespace {

constexpr int kFramesPerPull = 2048;  // 46 ms at 44.1 kHz: no gaps while a frame runs long

// A script processor node calls back into the mixer for every block it plays. Browsers keep an
// audio context silent until the page is touched, so the first tap or key resumes it.
EM_JS(int, bp_web_audio_open, (int sampleRate, int frames, float* buffer), {
    var AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return 0;
    var ctx;
    try {
        ctx = new AC({sampleRate : sampleRate});
    } catch (e) {
        ctx = new AC();
    }
    var node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(ev) {
        var left = ev.outputBuffer.getChannelData(0);
        var right = ev.outputBuffer.getChannelData(1);
        var n = left.length;
        _bp_web_audio_render(buffer, n);
        var mixed = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + 2 * n);
        for (var i = 0; i < n; ++i) {
            left[i] = mixed[2 * i];
            right[i] = mixed[2 * i + 1];
        }
    };
    node.connect(ctx.destination);
    var resume = function() {
        if (ctx.state != 'running') ctx.resume();
    };
    [ 'pointerdown', 'touchend', 'keydown' ].forEach(
        function(type) { document.addEventListener(type, resume, {capture : true}); });
    Module.bpAudio = {ctx : ctx, node : node, resume : resume};
    return 1;
});

EM_JS(void, bp_web_audio_close, (), {
    var a = Module.bpAudio;
    if (!a) return;
    a.node.disconnect();
    a.ctx.close();
    [ 'pointerdown', 'touchend', 'keydown' ].forEach(
        function(type) { document.removeEventListener(type, a.resume, {capture : true}); });
    Module.bpAudio = null;
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bp_web_audio_render(float* out, int frames) {
    if (platform::AudioMixer* mixer = platform::AudioMixer::Current()) mixer->Render(out, frames);
}

namespace platform {

void AudioMixer::OpenDevice() {
    scratch_.assign(size_t(kFramesPerPull) * 2 * 2, 0.f);
    device_ = uint32_t(bp_web_audio_open(AudioClip::kSampleRate, kFramesPerPull, scratch_.data()));
    if (!device_) Log::Warning("Audio: this browser has no Web Audio, sound is off");
}

void AudioMixer::CloseDevice() {
    if (device_) bp_web_audio_close();
    device_ = 0;
}

}  // namespace platform
