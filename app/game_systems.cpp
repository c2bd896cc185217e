/*
 * Builds the services for input, menu keys, tweens, animation, audio, physics and navigation, and
 * takes them down again. Five of them are handed the engine; physics and navigation are made
 * without it.
 */
#include "app/game_systems.h"

#include "platform/anim/animator_system.h"
#include "platform/audio/audio_mixer.h"
#include "platform/input/input.h"
#include "platform/input/ui_input_module.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"

namespace app {

// Members are built in the order the header declares them, whatever the order of this list.
GameSystems::GameSystems(platform::Engine& engine, bool audioDevice)
    : input_(std::make_unique<platform::Input>(engine)),
      menuKeys_(std::make_unique<platform::UiInputModule>(engine)),
      tweens_(std::make_unique<platform::TweenEngine>(engine)),
      animators_(std::make_unique<platform::AnimatorSystem>(engine)),
      audio_(std::make_unique<platform::AudioMixer>(engine, audioDevice)),
      physics_(std::make_unique<platform::PhysicsWorld>()),
      navigation_(std::make_unique<platform::Navigation>()) {}

// Defined here, where the service types are complete, as unique_ptr needs to delete them.
GameSystems::~GameSystems() {
    navigation_.reset();
    physics_.reset();
    audio_.reset();
    animators_.reset();
    tweens_.reset();
    menuKeys_.reset();
    input_.reset();
}

}  // namespace app
