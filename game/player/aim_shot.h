#pragma once
#include "core/aim_shot_event.h"
#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace game {

// On the sniper rifle: each shot raises AimShotEvent so the HUD drops the scope.
class AimShot : public platform::Component {
  public:
    WeaponType weaponType = WeaponType::AWM;

    void OnShot();
    void Awake() override;

  private:
    Korvex::Core::Runtime::EventManager::AimShotEvent aimShotEvent;
};

}  // namespace game
