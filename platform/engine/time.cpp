#include "platform/engine/time.h"

namespace platform {

Time::State& Time::Mutable() {
    static State s;
    return s;
}
float Time::deltaTime() { return Mutable().deltaTime; }
float Time::unscaledDeltaTime() { return Mutable().unscaledDeltaTime; }
float Time::timeScale() { return Mutable().timeScale; }
void Time::SetTimeScale(float scale) { Mutable().timeScale = scale < 0 ? 0 : scale; }
double Time::time() { return Mutable().time; }
double Time::unscaledTime() { return Mutable().unscaledTime; }
double Time::realtimeSinceStartup() { return Mutable().realtime; }
int64_t Time::frameCount() { return Mutable().frameCount; }
float Time::fixedDeltaTime() { return Mutable().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) { Mutable().fixedDeltaTime = s > 0 ? s : 0.02f; }
int Time::targetFrameRate() { return Mutable().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Mutable().targetFrameRate = fps; }
float Time::loopWaitSeconds() { return Mutable().loopWait; }

}  // namespace platform
