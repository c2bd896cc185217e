/*
 * Steps the engine until the application quits or the frame limit is reached, testing both before
 * each step, so a limit of 0 runs no frame; headless frames neither read the clock nor sleep.
 */
#include <chrono>
#include <thread>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace platform {

// The desktop loop: frames back to back, each one held to the target frame rate by sleeping.
int Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Application::isQuitting()) {
        if (options_.maxFrames >= 0 && Time::frameCount() >= options_.maxFrames) break;
        if (options_.headless) {
            Step();
            continue;
        }
        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(real);
        const int fps = Time::targetFrameRate();
        world_->time.loopWait = 0.f;
        if (fps > 0) {
            // Counted from the frame's start, so the step's own cost shortens the sleep: at 50 fps
            // a 12 ms step leaves 8 ms. An overrun is not made up later.
            const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / fps));
            if (const auto done = Clock::now(); done < frameEnd) {
                std::this_thread::sleep_until(frameEnd);
                world_->time.loopWait = std::chrono::duration<float>(Clock::now() - done).count();
            }
        }
    }
    return 0;
}

}  // namespace platform
