/*
 * Links a firearm's shooter component to the game: each shot it reports is added to the play tally
 * and raised as an event with the magazine's state. The live count stays in the shooter component,
 * and this class holds the size to compare it with.
 */
#include "game/player/weapon_ammo.h"

#include "core/event_manager.h"
#include "game/player/play_tally.h"
#include "platform/engine/game_object.h"

namespace game {

void WeaponAmmo::Awake() {
    if (!vShooterWeaponBase) vShooterWeaponBase = GetComponent<platform::vShooterWeaponBase>();
    if (vShooterWeaponBase) vShooterWeaponBase->onShot.AddListener([this] { OnShot(); });
}

void WeaponAmmo::SetMaxAmmo(int _ammo) {
    maxAmmo = _ammo;
    if (vShooterWeaponBase) vShooterWeaponBase->ammo = _ammo;
}

bool WeaponAmmo::CanReload() const {
    // With a size of 30, a count of 29 can reload and 30 cannot; without a shooter weapon the
    // answer is false.
    return vShooterWeaponBase && vShooterWeaponBase->ammo < maxAmmo;
}

void WeaponAmmo::OnShot() {
    ++PlayTally::Process().shotsFired;
    shotEvent.CurrentAmmo = vShooterWeaponBase ? vShooterWeaponBase->ammo : 0;
    shotEvent.MaxAmmo = maxAmmo;
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(shotEvent);
}

}  // namespace game
