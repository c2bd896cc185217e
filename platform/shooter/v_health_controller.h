#pragma once
#include "platform/engine/component.h"
#include "platform/shooter/notification.h"
#include "platform/shooter/v_damage.h"

namespace platform {

// Health of a character: current health between 0 and the maximum, a dead state and the
// notifications the game binds (start of damage, damage, death). The game overrides TakeDamage
// to add its own rules (the player's shield). Lives with its object.
class vHealthController : public Component {
  public:
    // Health points at full health (negative counts as 0).
    int maxHealth = 100;
    // Hits take no health (notifications still run).
    bool isImmortal = false;
    // Start sets current health to the maximum.
    bool fillHealthOnStart = true;

    // Raised before a hit is applied, after it, and once when health reaches 0 (with the hit
    // that killed, or an empty record when health was set without one).
    Notification<const vDamage&> onStartReceiveDamage;
    Notification<const vDamage&> onReceiveDamage;
    Notification<const vDamage&> onDead;

    float currentHealth() const { return currentHealth_; }
    // Stores `value` clamped to 0..maxHealth; reaching 0 sets the dead state and raises onDead
    // once (until health is raised again). A non-finite value is refused with a logged error.
    void SetCurrentHealth(float value) { ApplyHealth(value, nullptr); }
    // The same for a hit: a death it causes carries `cause` (for overrides of TakeDamage).
    void SetCurrentHealth(float value, const vDamage& cause) { ApplyHealth(value, &cause); }
    bool isDead() const { return isDead_; }

    // The damage entry of every hit. Null is ignored. The template raises onStartReceiveDamage,
    // takes the value from health unless immortal or already dead, then raises onReceiveDamage
    // when the value is above 0.
    virtual void TakeDamage(const vDamage* damage);
    // Sets health (clamped) and the dead state from it: raising health above 0 revives.
    void SetHealth(float value);
    // Adds `value` (negative to hurt) through SetHealth.
    void ChangeHealth(float value);
    // Health back to the maximum, not dead.
    void ResetHealth();

    void Start() override;

  protected:
    // Called once when health reaches 0, before onDead; the AI stops moving here.
    virtual void OnDeath() {}

  private:
    void ApplyHealth(float value, const vDamage* cause);
    float currentHealth_ = 100.f;
    bool isDead_ = false;
};

}  // namespace platform
