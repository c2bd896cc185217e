/*
 * Turns named animation events into game actions. The end of a reload looks up the equipped weapon
 * through the player and its weapon manager, so Init has to supply the player first. A firearm
 * with a table row is refilled and announced through the event manager; a knife, a grenade or a
 * type without a row goes straight to the player's callback.
 */
#include "game/player/weapon_animation.h"

#include "core/event_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/player/player_controller.h"
#include "game/player/take_grenade.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/weapon.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace game {

void WeaponAnimation::Init(PlayerController* playerController) {
    _playerController = playerController;
}

void WeaponAnimation::OnAnimationEvent(const platform::AnimationEvent& e) {
    if (e.functionName == "OnReloadDone")
        OnReloadDone();
    else if (e.functionName == "OnTakeGrenade") {
        if (auto* take = GetComponent<TakeGrenade>()) take->OnTakeGrenade();
    }
}

void WeaponAnimation::OnReloadDone() {
    PlayerController* player = _playerController.Get();
    vFPSWeaponManager* manager = player ? player->vFPSWeaponManager.Get() : nullptr;
    Weapon* info = manager ? manager->weaponInfo.Get() : nullptr;
    // With no player, manager or equipped weapon there is nobody to tell and nothing to fill, so
    // the event is dropped.
    if (!info) return;
    const WeaponType type = info->_weaponType;
    platform::Log::Info("WeaponType:" + std::string(EnumName(type)));
    if (type == WeaponType::Grenade || type == WeaponType::KnifeBase) {
        // There is no magazine to refill, so the player is told directly and the event manager's
        // listeners hear nothing.
        player->ReloaDoneEventCallback(reloaDoneEvent);
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || size_t(type) >= gm->RawWeaponDataData.rawWeaponDatas.size()) {
        // No table row to refill from: the reload ends with the magazine as it is.
        platform::Log::Error("WeaponAnimation: no weapon table row for " +
                             std::string(EnumName(type)));
        player->ReloaDoneEventCallback(reloaDoneEvent);
        return;
    }
    const int ammo = gm->RawWeaponDataData.rawWeaponDatas[size_t(type)].Ammo;
    // The magazine is filled before the event goes out, so a listener that reads the live count
    // finds it agreeing with the event's Ammo.
    if (info->_vShooterWeaponBase) info->_vShooterWeaponBase->ammo = ammo;
    reloaDoneEvent.WeaponTypeUsed = type;
    reloaDoneEvent.Ammo = ammo;
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(reloaDoneEvent);
}

}  // namespace game
