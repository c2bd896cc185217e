/*
 * Each fight frame halts the AI and turns it to its target; once the facing is within 30 degrees
 * and the interval has passed, it strikes straight through the target's health controller.
 */
#include "platform/shooter/v_control_ai_combat.h"

#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace platform {

void vControlAICombat::Combat() {
    Stop();
    Transform* target = currentTarget();
    if (!target) return;
    const bool facing = FaceTowards(target->position(), 30.f);
    if (facing && Time::time() >= nextAttackTime_) {
        // Set before Attack, so a strike that Attack refuses still uses up the interval.
        nextAttackTime_ = Time::time() + double(attackInterval);
        Attack();
    }
}

void vControlAICombat::Attack() {
    if (isDead() || customAction) return;
    if (Animator* a = animator()) a->SetTrigger(AttackHash());
    onAttack.Invoke();
    // Read after the notification, since a listener may have changed or cleared the target.
    Transform* target = currentTarget();
    if (!target) return;
    if (auto* health = target->GetComponentInParent<vHealthController>()) {
        const vDamage hit{.damageValue = damage,
                          .sender = Ref<Transform>(transform()),
                          .hitPosition = TargetCentre(target),
                          .damageType = damageType};
        health->TakeDamage(&hit);
    }
}

}  // namespace platform
