#pragma once
#include <memory>

#include "platform/engine/engine.h"

namespace platform {
class AnimatorSystem;
class AudioMixer;
class Input;
class Navigation;
class PhysicsWorld;
class TweenEngine;
class UiInputModule;
}  // namespace platform

namespace app {

// The engine-layer services the game needs besides the window and renderer, made for one run
// and registered with its engine (they outlive every scene; destroyed in reverse order).
class GameSystems {
  public:
    // `audioDevice` false keeps the mixer silent (headless runs and tests).
    GameSystems(platform::Engine& engine, bool audioDevice);
    ~GameSystems();
    GameSystems(const GameSystems&) = delete;
    GameSystems& operator=(const GameSystems&) = delete;

  private:
    std::unique_ptr<platform::Input> input_;
    std::unique_ptr<platform::UiInputModule> menuKeys_;
    std::unique_ptr<platform::TweenEngine> tweens_;
    std::unique_ptr<platform::AnimatorSystem> animators_;
    std::unique_ptr<platform::AudioMixer> audio_;
    std::unique_ptr<platform::PhysicsWorld> physics_;
    std::unique_ptr<platform::Navigation> navigation_;
};

}  // namespace app
