#pragma once
#include "platform/shooter/v_control_ai.h"

namespace platform {

// The melee AI: closes in on its target and strikes every attackInterval seconds while it is
// within attackDistance, each strike taking `damage` from the target's health controller.
class vControlAICombat : public vControlAI {
  public:
    // Metres from the target at which a strike lands.
    float attackDistance = 1.5f;
    // Seconds between strikes.
    float attackInterval = 1.f;
    // Health points a strike takes.
    float damage = 10.f;
    std::string damageType = "Melee";

    // One strike now (the attack notification, the animator's attack and the damage).
    virtual void Attack();

  protected:
    void Combat() override;
    float CombatDistance() const override { return attackDistance; }

  private:
    double nextAttackTime_ = 0.0;
};

}  // namespace platform
