#pragma once
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/shooter/notification.h"

namespace game {

// On each weapon model: the attack and its timed enable/disable steps, and the show and hide
// notifications of the model. Wired where the model is assembled.
class vFPSAttackControl : public platform::Component {
  public:
    float enableTime = 0.f;   // seconds after an attack until onEnableAttack
    float disableTime = 1.f;  // seconds after an attack until onDisableAttack

    platform::Notification<> onAttack;
    platform::Notification<> onEnableAttack;
    platform::Notification<> onDisableAttack;
    platform::Notification<> onActiveWeapon;
    platform::Notification<> onDisableWeapon;

    void Attack();
    void EnableAttack() { onEnableAttack.Invoke(); }
    void DisableAttack() { onDisableAttack.Invoke(); }
    void SetActiveWeapon(bool value);

    // The model shows only while equipped, and raising it plays the arms' equip clip.
    void Awake() override;
};

}  // namespace game
