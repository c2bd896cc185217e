#pragma once
#include "platform/shooter/v_shooter_weapon_base.h"

namespace platform {

// The shooter weapon of the characters: a magazine of clipSize bullets that is either reloaded
// by its owner (usesReload) or refilled automatically before each shot (AI weapons).
class vShooterWeapon : public vShooterWeaponBase {
  public:
    // Bullets of a full magazine.
    int clipSize = 30;
    // False: the owner never reloads and refills the magazine itself before shooting.
    bool usesReload = true;
    // Seconds a reload takes (read by the AI shooter manager).
    float reloadTime = 1.5f;

    // Magazine full again.
    void Refill() { ammo = clipSize; }
    bool isFull() const { return ammo >= clipSize; }
};

}  // namespace platform
