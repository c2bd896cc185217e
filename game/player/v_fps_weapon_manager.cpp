/*
 * Tracks which weapon is in the player's hands and passes attacks on to it. Equipping hides the
 * old model, shows the new one and looks up its components; current_ then tells Update which arms
 * set to blend to and Attack which weapon to fire. A single inAttack_ flag, cleared by a timed
 * call, holds back attacks for all weapons.
 */
#include "game/player/v_fps_weapon_manager.h"

#include "core/event_manager.h"
#include "core/reloa_done_event.h"
#include "game/player/v_fps_attack_control.h"
#include "game/player/v_fsp_shot_direction_control.h"
#include "game/player/weapon.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace game {
namespace {
const int kAnimSetID = platform::Animator::StringToHash("AnimSetID");
const int kAttack = platform::Animator::StringToHash("Attack");
const int kIsReload = platform::Animator::StringToHash("isReload");
}  // namespace

const vFPSWeapon* vFPSWeaponManager::GetCurrentWeapon() const {
    return current_ >= 0 && current_ < int(weapons.size()) ? &weapons[size_t(current_)] : nullptr;
}

void vFPSWeaponManager::Start() {
    // Hides every model first, so that only the starting weapon, if one is wanted, ends up
    // showing.
    for (vFPSWeapon& w : weapons)
        if (w.attackControl) w.attackControl->onDisableWeapon.Invoke();
    if (startWithWeapon) EquipWeapon(startWeaponName);
}

void vFPSWeaponManager::Update() {
    const vFPSWeapon* w = GetCurrentWeapon();
    // Damped over 0.2 s, so the arms blend to the new set instead of snapping; this needs a call
    // each frame.
    if (animator && w)
        animator->SetFloat(kAnimSetID, float(w->animsetID), 0.2f, platform::Time::deltaTime());
}

void vFPSWeaponManager::EquipWeapon(const std::string& weaponName) {
    for (vFPSWeapon& w : weapons)
        if (w.weaponName == weaponName) {
            w.canUse = true;
            EquipWeapon(&w);
            return;
        }
}

void vFPSWeaponManager::EquipWeapon(vFPSWeapon* weapon) {
    if (!weapon) return;
    // Hiding comes before showing: when the equipped weapon is equipped again, the model must end
    // up visible.
    if (const vFPSWeapon* cur = GetCurrentWeapon(); cur && cur->attackControl)
        cur->attackControl->onDisableWeapon.Invoke();
    if (weapon->attackControl) weapon->attackControl->onActiveWeapon.Invoke();
    // The index comes from pointer subtraction, so `weapon` must point at an element of `weapons`,
    // not at a copy.
    current_ = int(weapon - weapons.data());
    // Cleared first so that a weapon without an attack control does not keep the previous weapon's
    // components.
    vFSPShotDirectionControl = nullptr;
    weaponInfo = nullptr;
    if (vFPSAttackControl* control = weapon->attackControl.Get()) {
        vFSPShotDirectionControl = control->GetComponent<game::vFSPShotDirectionControl>();
        weaponInfo = control->GetComponent<Weapon>();
    }
}

void vFPSWeaponManager::Attack() {
    const vFPSWeapon* w = GetCurrentWeapon();
    if (inAttack_ || !w) return;
    inAttack_ = true;
    if (animator) animator->SetTrigger(kAttack);
    if (w->attackControl) w->attackControl->Attack();
    // With a frequency of 0.1, calls in the next 0.1 s are ignored, not queued. Equipping another
    // weapon does not end the wait.
    Invoke(&vFPSWeaponManager::ResetAttack, w->attackFrequency);
}

void vFPSWeaponManager::Reload(bool isReload) {
    if (animator) animator->SetBool(kIsReload, isReload);
}

float vFPSWeaponManager::GetAnimationClipLength(const platform::Animator* animator, int clipIndex) {
    if (!animator || !animator->runtimeAnimatorController) return 0.f;
    const auto clips = animator->runtimeAnimatorController->animationClips();
    // The size is cast to int so that a negative index is compared as signed and yields 0.
    return clipIndex >= 0 && clipIndex < int(clips.size()) ? clips[size_t(clipIndex)]->length()
                                                           : 0.f;
}

platform::Routine vFPSWeaponManager::IeReloadDone(float time) {
    co_await platform::WaitForSeconds(time);
    static Korvex::Core::Runtime::EventManager::ReloaDoneEvent e;
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(e);
}

}  // namespace game
