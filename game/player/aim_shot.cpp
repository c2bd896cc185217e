/*
 * Raises an event for each shot of the gun on the same object; without a gun there, nothing is
 * subscribed.
 */
#include "game/player/aim_shot.h"

#include "core/event_manager.h"
#include "platform/engine/game_object.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace game {

void AimShot::Awake() {
    if (auto* gun = GetComponent<platform::vShooterWeaponBase>())
        gun->onShot.AddListener([this] { OnShot(); });
}

void AimShot::OnShot() {
    // Set at every shot, so a changed weaponType takes effect.
    aimShotEvent.WeaponTypeUsed = weaponType;
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(aimShotEvent);
}

}  // namespace game
