#pragma once

namespace platform {

// A service of the engine layer that takes part in the frame (window, input, physics, tweens,
// audio, rendering…). Systems are registered with the engine by whoever creates them and are
// called in ascending SystemOrder() within each step.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual int SystemOrder() const { return 0; }
    // Step 1: platform events (window, fingers, keys, pads).
    virtual void PollEvents() {}
    // Step 2: one fixed step of `dt` seconds (scaled time); trigger callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // Step 5: after routines — tweens, animators, particles, audio.
    virtual void AfterRoutines() {}
    // Step 6: after LateUpdate — camera rig.
    virtual void AfterLateUpdate() {}
    // Step 7: draw the world, then the canvas; present.
    virtual void Render() {}
    // Step 8, before deferred destroys.
    virtual void EndOfFrame() {}
    // A scene was unloaded (objects already gone): drop per-scene state.
    virtual void OnSceneUnloaded(int /*sceneHandle*/) {}
};

}  // namespace platform
