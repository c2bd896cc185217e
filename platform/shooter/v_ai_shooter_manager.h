#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/shooter/v_shooter_weapon.h"

namespace platform {

// Holds the AI's weapon and fires it for the shooter AI: keeps the magazine full (refill for
// weapons that do not reload, a timed reload for those that do) and hands its ignored tags to
// the weapon so that the AI's shots pass through its own side. Lives with the enemy.
class vAIShooterManager : public Component {
  public:
    // The weapon in the AI's hands; found among the children at start when not set.
    Ref<vShooterWeapon> currentWeapon;
    // Tags the AI's bullets pass through.
    std::vector<std::string> ignoreTags;
    Ref<Animator> animator;

    // Hash of the animator's trigger "Reload".
    static int ReloadHash();

    // Fires the current weapon at `aimPosition` (world) with this object as the sender.
    virtual void Shoot(const glm::vec3& aimPosition);
    // Starts a reload of the current weapon (its reloadTime); nothing while one runs.
    virtual void ReloadWeapon();
    bool isReloading() const { return isReloading_; }
    // Finds the weapon if none is set and hands it ignoreTags (when they differ); the shooter
    // AI calls it before each attack, so an override of Start or Shoot cannot miss it.
    void SyncWeapon();

    void Start() override;
    // A reload cut short by deactivation is dropped (its routine stopped with the object).
    void OnDisable() override { isReloading_ = false; }

  private:
    bool isReloading_ = false;
};

}  // namespace platform
