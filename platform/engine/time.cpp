/*
 * Answers clock queries from the current world's Time::State, looked up on each call; without a
 * world, reads give the idle state and writes are dropped.
 */
#include "platform/engine/time.h"

#include "platform/engine/world.h"

namespace platform {
namespace {
// What the clock reads while no engine runs: the start of a world.
constexpr Time::State kIdle{};

const Time::State& Read() {
    const World* w = World::Current();
    return w ? w->time : kIdle;
}
}  // namespace

float Time::deltaTime() {
    return Read().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Read().unscaledDeltaTime;
}
float Time::timeScale() {
    return Read().timeScale;
}
// A negative scale is stored as 0, so game time cannot be told to run backwards.
void Time::SetTimeScale(float scale) {
    if (World* w = World::Current()) w->time.timeScale = scale < 0 ? 0 : scale;
}
double Time::time() {
    return Read().time;
}
double Time::unscaledTime() {
    return Read().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Read().realtime;
}
int64_t Time::frameCount() {
    return Read().frameCount;
}
float Time::fixedDeltaTime() {
    return Read().fixedDeltaTime;
}
// Zero and negative steps fall back to 0.02, or 50 steps per second, so the step set here stays
// above zero.
void Time::SetFixedDeltaTime(float s) {
    if (World* w = World::Current()) w->time.fixedDeltaTime = s > 0 ? s : 0.02f;
}
int Time::targetFrameRate() {
    return Read().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    if (World* w = World::Current()) w->time.targetFrameRate = fps;
}
float Time::loopWaitSeconds() {
    return Read().loopWait;
}

}  // namespace platform
