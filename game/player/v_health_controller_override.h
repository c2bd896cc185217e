#pragma once
#include "platform/engine/object.h"
#include "platform/shooter/notification.h"
#include "platform/shooter/v_health_controller.h"

namespace game {

class PlayerController;

// The player's health: the template's health with a shield in front of it. Every hit on the
// player comes through TakeDamage; the shield takes double weight and swallows the excess of
// the hit that empties it. Lives with the player.
class vHealthControllerOverride : public platform::vHealthController {
  public:
    platform::Ref<PlayerController> _playerController;  // taken at start
    int maxShield = 100;

    int MaxShield() const { return maxShield; }
    void SetMaxShield(int value) { maxShield = value; }
    float currentShield() const { return _currentShield; }
    // A changed value is stored clamped to 0..maxShield.
    void setCurrentShield(float value);
    platform::Notification<const platform::vDamage&>& onReceiveDamageShied() {
        return _onReceiveShied;
    }

    void TakeDamage(const platform::vDamage* damage) override;
    void SetShield(int value);
    // Health and shield back to their maxima (the shield flag is the callers' to set).
    void Refill();

    void Start() override;

  private:
    float _currentShield = 100.f;
    platform::Notification<const platform::vDamage&> _onReceiveShied;
};

}  // namespace game
