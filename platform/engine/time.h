#pragma once
#include <cstdint>

namespace platform {

// The running world's clock, read anywhere (the engine writes it once per frame); with no
// engine running it reads as a fresh world's and ignores changes.
class Time {
  public:
    // Seconds of game time this frame: real frame time (capped at 1/3 s) times timeScale.
    static float deltaTime();
    // Real seconds this frame, capped, ignoring timeScale.
    static float unscaledDeltaTime();
    // 1 is normal speed; 0 freezes game time, scaled waits, tweens and physics.
    static float timeScale();
    static void SetTimeScale(float scale);
    // Game seconds since start.
    static double time();
    static double unscaledTime();
    // Real seconds since start (the headless fixed step stands in for the clock).
    static double realtimeSinceStartup();
    static int64_t frameCount();
    // Fixed physics step, seconds (usually 1/50).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Frames per second the windowed loop aims at (default 60; -1 means as fast as possible).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Real seconds the main loop waited before this frame to hold the target frame rate (or
    // for the browser's next frame); 0 when it did not wait. Frame costs leave it out.
    static float loopWaitSeconds();

    // A world's clock; written by its engine only.
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double time = 0, unscaledTime = 0, realtime = 0;
        int64_t frameCount = 0;
        float fixedDeltaTime = 0.02f;
        int targetFrameRate = 60;
        float loopWait = 0;
    };
};

}  // namespace platform
