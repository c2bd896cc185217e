#pragma once
#include <glm/vec3.hpp>

#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace game {

// Jitters its object (the first-person camera) around the local origin for a short time, on
// every shot and explosion, with per-weapon strength. A new Begin restarts the shake.
class CameraShake : public platform::Component {
  public:
    glm::vec3 _startPos{0.f};         // rest position, always the origin
    float _timer = 0;                 // seconds shaken so far
    glm::vec3 _randomPos{0.f};        // current offset
    float _time = 0.1f;               // shake duration, seconds
    float _distance = 0.1f;           // largest offset, metres
    float _delayBetweenShakes = 0.f;  // seconds between offsets; 0 = one per frame

    // Takes the weapon's shake from GameConfig.weaponShakeDict; a weapon without an entry
    // keeps the current values.
    void SetInfo(WeaponType weaponType);
    void Begin();

  private:
    platform::Routine IeShake();
    platform::RoutineHandle shake_;
};

}  // namespace game
