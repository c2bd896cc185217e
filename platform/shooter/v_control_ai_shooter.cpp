#include "platform/shooter/v_control_ai_shooter.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_mesh.h"
#include "platform/shooter/v_ai_shooter_manager.h"
#include "platform/shooter/v_shooter_weapon.h"

namespace platform {

namespace {
double RandomBetween(float a, float b) {
    return double(Random::Range(std::min(a, b), std::max(a, b)));
}
}  // namespace

void vControlAIShooter::Start() {
    vControlAI::Start();
    InitShooter();
}

void vControlAIShooter::InitShooter() {
    if (!shooterManager) shooterManager = GetComponent<vAIShooterManager>();
}

void vControlAIShooter::CheckCanShot() {
    const double now = Time::time();
    if (!inBurst_ && now >= waitingUntil) {
        inBurst_ = true;
        shootingUntil = now + RandomBetween(minTimeShooting, maxTimeShooting);
    }
    canShot = inBurst_ && now < shootingUntil;
    if (inBurst_ && !canShot) {
        inBurst_ = false;
        waitingUntil = now + RandomBetween(minTimeToWait, maxTimeToWait);
    }
}

void vControlAIShooter::Shot() {
    vAIShooterManager* manager = shooterManager.Get();
    if (isDead() || !manager || customAction || !canShot) return;
    vShooterWeapon* weapon = manager->currentWeapon.Get();
    Transform* target = currentTarget();
    if (!weapon || !target) return;
    if (weapon->ammo <= 0 && weapon->usesReload) {
        manager->ReloadWeapon();
        return;
    }
    manager->Shoot(TargetCentre(target));
}

void vControlAIShooter::Chase() {
    // Out of the band or out of sight: close in to where the target stands (or was last seen).
    vControlAI::Chase();
    canShot = false;
}

void vControlAIShooter::Combat() {
    Transform* target = currentTarget();
    if (!target) return;
    const glm::vec3 self = transform()->position();
    glm::vec3 away = self - target->position();
    away.y = 0.f;
    const float dist = glm::length(away);
    if (dist < minDistanceToShot && dist > 1e-3f) {
        // Too near: back off along the line from the target, to a point on the mesh.
        const glm::vec3 goal = target->position() + away / dist * minDistanceToShot;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(goal, hit, 2.f)) MoveTo(hit.position, chaseSpeed);
    } else {
        Stop();
    }
    const bool aimed = FaceTowards(target->position(), aimTolerance);
    CheckCanShot();
    vAIShooterManager* manager = shooterManager.Get();
    if (manager) manager->SyncWeapon();
    vShooterWeapon* weapon = manager ? manager->currentWeapon.Get() : nullptr;
    if (!aimed || !canShot || !weapon) return;
    if (weapon->ammo <= 0 && weapon->usesReload) {
        manager->ReloadWeapon();
        return;
    }
    if (!weapon->IntervalPassed()) return;
    // One attack per weapon interval: the game's attack listener and Shot below share the
    // weapon, whose interval lets only the first of them fire.
    if (Animator* a = animator()) a->SetTrigger(AttackHash());
    onAttack.Invoke();
    Shot();
}

}  // namespace platform
