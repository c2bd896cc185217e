/*
 * On creation the model finds its ammo and shooter components among its children, then copies the
 * magazine size and damage of its weapon type into them. The table row is picked by the type's
 * numeric value, so the table's order has to match the enum's. The attack listener is added before
 * the row check, so a model without a row still answers attacks.
 */
#include "game/player/weapon.h"

#include "game/flow/services/game_manager.h"
#include "game/player/v_fps_attack_control.h"
#include "game/player/weapon_ammo.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace game {

void Weapon::Awake() {
    _weaponAmmo = GetComponentInChildren<WeaponAmmo>(true);
    _vShooterWeaponBase = GetComponentInChildren<platform::vShooterWeaponBase>(true);
    if (auto* control = GetComponent<vFPSAttackControl>())
        control->onAttack.AddListener([this] { OnAttack(); });

    GameManager* gm = GameManager::Instance();
    const size_t index = size_t(_weaponType);
    if (!gm || index >= gm->RawWeaponDataData.rawWeaponDatas.size()) {
        platform::Log::Error("Weapon: no weapon table row for " +
                             std::string(EnumName(_weaponType)));
        return;
    }
    const RawWeaponData& row = gm->RawWeaponDataData.rawWeaponDatas[index];
    if (WeaponAmmo* ammo = _weaponAmmo.Get()) ammo->SetMaxAmmo(row.Ammo);
    if (platform::vShooterWeaponBase* gun = _vShooterWeaponBase.Get()) {
        gun->maxDamage = row.Damage;
        gun->maxDamageDistance = float(row.Damage);
        // Halves the value set just above, so the order matters: a Damage of 40 gives a minDamage
        // of 20.
        gun->minDamage = gun->maxDamage / 2;
        gun->minDamageDistance = float(gun->minDamage);
    }
}

}  // namespace game
