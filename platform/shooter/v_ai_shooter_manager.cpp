/*
 * Fires the held weapon and keeps it loaded. Shoot refills a weapon that does not reload before
 * each shot, and calls ReloadWeapon once a reloading one is empty. The reload is a routine that
 * waits out the weapon's reload time, while isReloading_ keeps a second from starting.
 */
#include "platform/shooter/v_ai_shooter_manager.h"

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/shooter/v_shooter_weapon.h"

namespace platform {

int vAIShooterManager::ReloadHash() {
    static const int h = Animator::StringToHash("Reload");
    return h;
}

void vAIShooterManager::Start() {
    if (!animator) animator = GetComponentInChildren<Animator>(true);
    SyncWeapon();
}

void vAIShooterManager::SyncWeapon() {
    if (!currentWeapon) currentWeapon = GetComponentInChildren<vShooterWeapon>(true);
    vShooterWeapon* w = currentWeapon.Get();
    if (w && w->ignoreTags != ignoreTags) w->ignoreTags = ignoreTags;
}

void vAIShooterManager::Shoot(const glm::vec3& aimPosition) {
    vShooterWeapon* w = currentWeapon.Get();
    if (!w || !w->gameObject()->activeInHierarchy()) return;
    SyncWeapon();
    if (!w->usesReload) w->Refill();
    w->Shoot(aimPosition, transform());
    if (w->usesReload && w->ammo <= 0) ReloadWeapon();
}

void vAIShooterManager::ReloadWeapon() {
    vShooterWeapon* w = currentWeapon.Get();
    if (!w || isReloading_ || w->isFull()) return;
    isReloading_ = true;
    if (Animator* a = animator.Get()) a->SetTrigger(ReloadHash());
    // Passed as parameters, not captured: parameters are copied into the coroutine's frame, while
    // captures would die with the lambda object after this statement.
    StartCoroutine([](vAIShooterManager* self, float seconds) -> Routine {
        co_await WaitForSeconds(seconds);
        self->isReloading_ = false;
        // Looked up again after the wait, so the weapon held now gets the refill.
        if (vShooterWeapon* weapon = self->currentWeapon.Get()) weapon->Refill();
    }(this, w->reloadTime));
}

}  // namespace platform
