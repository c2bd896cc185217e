/*
 * Keeps health and the dead flag in step. Changes to health end in ApplyHealth, which clamps the
 * value and announces a death once. SetHealth clears the dead flag first, so healing through it
 * revives, while SetCurrentHealth, the path hits take, leaves the flag alone.
 */
#include "platform/shooter/v_health_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace platform {

void vHealthController::ApplyHealth(float value, const vDamage* cause) {
    if (!std::isfinite(value)) {
        Log::Write(LogType::Error, "vHealthController: refused a non-finite health value on " +
                                       (gameObject() ? name() : std::string("?")));
        return;
    }
    const float top = float(std::max(maxHealth, 0));
    currentHealth_ = std::clamp(value, 0.f, top);
    if (currentHealth_ <= 0.f && !isDead_) {
        // Set before the handlers run, so one that sets health to 0 again does not announce a
        // second death.
        isDead_ = true;
        OnDeath();
        onDead.Invoke(cause ? *cause : vDamage{});
    }
}

void vHealthController::SetHealth(float value) {
    // With a maximum of 0 the clamp would bring any value back to 0, so the flag stays.
    if (std::isfinite(value) && value > 0.f && maxHealth > 0) isDead_ = false;
    SetCurrentHealth(value);
}

void vHealthController::ChangeHealth(float value) {
    SetHealth(currentHealth_ + value);
}

void vHealthController::ResetHealth() {
    SetHealth(float(maxHealth));
}

void vHealthController::TakeDamage(const vDamage* damage) {
    if (!damage) return;
    onStartReceiveDamage.Invoke(*damage);
    if (currentHealth_ > 0.f && !isImmortal && !isDead_ && std::isfinite(damage->damageValue)) {
        SetCurrentHealth(currentHealth_ - damage->damageValue, *damage);
    }
    if (damage->damageValue > 0.f) onReceiveDamage.Invoke(*damage);
}

void vHealthController::Start() {
    if (fillHealthOnStart) ResetHealth();
}

}  // namespace platform
