/*
 * Puts a shield in front of the base health. While the player's hasShield flag is up, TakeDamage
 * spends shield and returns before health is touched; otherwise the hit lowers health through the
 * base class.
 */
#include "game/player/v_health_controller_override.h"

#include <algorithm>

#include "game/flow/services/session_port.h"
#include "game/player/player_controller.h"
#include "platform/engine/game_object.h"

namespace game {

void vHealthControllerOverride::setCurrentShield(float value) {
    if (value == _currentShield) return;
    // A negative maxShield counts as 0, which keeps the clamp's bounds in order.
    _currentShield = std::clamp(value, 0.f, float(std::max(maxShield, 0)));
}

void vHealthControllerOverride::SetShield(int value) {
    setCurrentShield(float(value));
}

void vHealthControllerOverride::Refill() {
    SetHealth(float(maxHealth));
    SetShield(maxShield);
}

void vHealthControllerOverride::Start() {
    vHealthController::Start();
    _playerController = GetComponent<PlayerController>();
    SetShield(maxShield);
}

void vHealthControllerOverride::TakeDamage(const platform::vDamage* damage) {
    if (!damage) return;
    SessionPort* gc = SessionPort::Current();
    if (gc && gc->GetGameState() == GameState::PreGame) return;
    PlayerController* player = _playerController.Get();
    if (player && player->hasShield) {
        // Shield drains at twice the damage: 50 hit for 10 leaves 30. A hit for 40 empties it, and
        // the excess does not carry over to health.
        if (_currentShield > 0.f) setCurrentShield(_currentShield - damage->damageValue * 2.f);
        if (_currentShield <= 0.f) player->hasShield = false;
        if (damage->damageValue > 0.f) _onReceiveShied.Invoke(*damage);
        return;
    }
    onStartReceiveDamage.Invoke(*damage);
    if (currentHealth() > 0.f && !isImmortal)
        SetCurrentHealth(currentHealth() - damage->damageValue, *damage);
    if (damage->damageValue > 0.f) onReceiveDamage.Invoke(*damage);
}

}  // namespace game
