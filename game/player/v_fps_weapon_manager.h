#pragma once
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace game {

class Weapon;
class vFPSAttackControl;
class vFSPShotDirectionControl;

// One weapon the player's hands can hold.
struct vFPSWeapon {
    std::string weaponName;  // what EquipWeapon looks for
    bool canUse = false;
    platform::Ref<vFPSAttackControl> attackControl;  // on the weapon model
    float attackFrequency = 0.1f;                    // seconds of cool-down after an attack
    int animsetID = 0;                               // the arms animation set
    int selectKey = 0;                               // kept for the data; not read
};

// Equips the weapon models by name, blends the arms per weapon, fires the equipped weapon with
// its cool-down and switches the arms' reload animation. Lives with the player.
class vFPSWeaponManager : public platform::Component {
  public:
    bool startWithWeapon = false;
    std::string startWeaponName;
    std::vector<vFPSWeapon> weapons;
    platform::Ref<platform::Animator> animator;                              // the arms
    platform::Ref<game::vFSPShotDirectionControl> vFSPShotDirectionControl;  // current weapon's
    platform::Ref<Weapon> weaponInfo;                                        // current weapon's

    // Index into `weapons`, or null with nothing equipped.
    const vFPSWeapon* GetCurrentWeapon() const;
    bool inAttack() const { return inAttack_; }

    // An unknown name is ignored.
    void EquipWeapon(const std::string& weaponName);
    void EquipWeapon(vFPSWeapon* weapon);
    // One attack unless the cool-down of the last one still runs.
    void Attack();
    void ResetAttack() { inAttack_ = false; }
    void Reload(bool isReload);
    // Seconds of the arms controller's clip at `clipIndex`; 0 when there is none.
    static float GetAnimationClipLength(const platform::Animator* animator, int clipIndex);
    // Waits `time` seconds, then raises an empty ReloaDoneEvent.
    platform::Routine IeReloadDone(float time);

    void Start() override;
    void Update() override;

  private:
    bool inAttack_ = false;
    int current_ = -1;
};

}  // namespace game
