#pragma once
#include "core/shot_event.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace game {

// The magazine size of a firearm model, and the ShotEvent of each of its shots. The live count
// is the shooter weapon's ammo. Lives with the model.
class WeaponAmmo : public platform::Component {
  public:
    platform::Ref<platform::vShooterWeaponBase> vShooterWeaponBase;  // on the same object
    int maxAmmo = 30;

    // Magazine size and live count both become `_ammo`.
    void SetMaxAmmo(int _ammo);
    // True while the magazine is not full.
    bool CanReload() const;
    // The shooter weapon's shot: raises ShotEvent with the count after the shot.
    void OnShot();

    void Awake() override;

  private:
    Korvex::Core::Runtime::EventManager::ShotEvent shotEvent;
};

}  // namespace game
