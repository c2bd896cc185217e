#include <emscripten.h>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace platform {
namespace {

// Gives the browser its turn and resumes at its next animation frame (a windowed run) or as
// soon as it has handled its events (a headless run). The loop below suspends here as a whole
// (the link's asyncify transform), so it keeps the shape of the desktop loop.
EM_JS(void, bp_web_wait_frame, (int animationFrame), {
    Asyncify.handleSleep(function(wakeUp) {
        if (animationFrame && !document.hidden) {
            requestAnimationFrame(function() { wakeUp(); });
        } else {
            var channel = new MessageChannel();
            channel.port1.onmessage = function() {
                wakeUp();
            };
            channel.port2.postMessage(0);
        }
    });
});

// A headless run (the bot, benchmarks) steps frames back to back and yields this often, so
// the page stays responsive and the run can be watched in its log.
constexpr double kHeadlessSliceMs = 40.0;

}  // namespace

// The browser drives the frames: one step per animation frame, held to the target frame rate
// on displays that refresh faster.
int Engine::Run() {
    double last = emscripten_get_now();
    double sliceStart = last;
    double stepped = last;  // when the last step returned
    while (!Application::isQuitting()) {
        if (options_.maxFrames >= 0 && Time::frameCount() >= options_.maxFrames) break;
        if (options_.headless) {
            Step();
            if (emscripten_get_now() - sliceStart >= kHeadlessSliceMs) {
                bp_web_wait_frame(0);
                sliceStart = emscripten_get_now();
            }
            continue;
        }
        double now = emscripten_get_now();
        const int fps = Time::targetFrameRate();
        // Half a display frame of slack, so a 60 Hz display does not skip every other frame.
        while (fps > 0 && now - last < 1000.0 / fps - 4.0) {
            bp_web_wait_frame(1);
            now = emscripten_get_now();
        }
        // The time since the last step went to the browser (its events, its compositing, the
        // wait for the display): no part of a frame's cost.
        world_->time.loopWait = float((now - stepped) / 1000.0);
        Step(float((now - last) / 1000.0));
        last = now;
        stepped = emscripten_get_now();
        bp_web_wait_frame(1);
    }
    return 0;
}

}  // namespace platform
