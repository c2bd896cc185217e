#pragma once
#include "game/player/weapon.h"
#include "platform/engine/routine.h"

namespace game {

class Grenade;

// The grenade in the player's hands: each attack spends one grenade of the mission's supply
// and throws a copy of the grenade model along the view.
class GrenadeWeapon : public Weapon {
  public:
    platform::Ref<Grenade> grenade;                  // the model copied for every throw
    platform::Ref<platform::Transform> posFire;      // where a throw starts
    platform::Ref<platform::Transform> grenadeMesh;  // the grenade shown in the hand

    void OnAttack() override;

  private:
    platform::Routine IeHideMesh();
};

}  // namespace game
