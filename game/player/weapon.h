#pragma once
#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace game {

class WeaponAmmo;

// A weapon model the player can equip: its kind, and its magazine size and damage from the
// weapon table, set when the model is created. Lives with the model.
class Weapon : public platform::Component {
  public:
    WeaponType _weaponType = WeaponType::KnifeBase;
    platform::Ref<WeaponAmmo> _weaponAmmo;                            // absent on knife and grenade
    platform::Ref<platform::vShooterWeaponBase> _vShooterWeaponBase;  // absent likewise

    // The attack of the model's attack control; firearms shoot through their shot-direction
    // control instead, so nothing happens here.
    virtual void OnAttack() {}

    void Awake() override;
};

}  // namespace game
