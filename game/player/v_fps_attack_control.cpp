/*
 * Relays a weapon model's attack, showing and hiding to its listeners. The listeners added in
 * Awake switch the model's object on and off.
 */
#include "game/player/v_fps_attack_control.h"

#include "game/player/v_fps_weapon_manager.h"
#include "platform/engine/game_object.h"

namespace game {

void vFPSAttackControl::Awake() {
    static const int kEquip = platform::Animator::StringToHash("Equip");
    onActiveWeapon.AddListener([this] {
        gameObject()->SetActive(true);
        auto* manager = GetComponentInParent<vFPSWeaponManager>();
        if (manager && manager->animator) manager->animator->SetTrigger(kEquip);
    });
    onDisableWeapon.AddListener([this] { gameObject()->SetActive(false); });
}

void vFPSAttackControl::Attack() {
    onAttack.Invoke();
    // Both delays count from this attack: with the defaults, enabling is due after 0 s and
    // disabling after 1 s.
    Invoke(&vFPSAttackControl::EnableAttack, enableTime);
    Invoke(&vFPSAttackControl::DisableAttack, disableTime);
}

void vFPSAttackControl::SetActiveWeapon(bool value) {
    if (value)
        onActiveWeapon.Invoke();
    else
        onDisableWeapon.Invoke();
}

}  // namespace game
