#include "app/game_systems.h"

#include "platform/audio/audio_mixer.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"

namespace app {

GameSystems::GameSystems(platform::Engine& engine, bool audioDevice)
    : tweens_(std::make_unique<platform::TweenEngine>(engine)),
      audio_(std::make_unique<platform::AudioMixer>(engine, audioDevice)),
      physics_(std::make_unique<platform::PhysicsWorld>()) {}

GameSystems::~GameSystems() {
    physics_.reset();
    audio_.reset();
    tweens_.reset();
}

}  // namespace app
