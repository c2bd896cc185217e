#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "core/enemy_dead_event.h"
#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/v_ai_shooter_manager.h"
#include "platform/shooter/v_control_ai_combat.h"
#include "platform/shooter/v_control_ai_shooter.h"
#include "platform/shooter/v_damage.h"
#include "platform/shooter/v_head_track.h"
#include "platform/shooter/v_shooter_weapon.h"

namespace game {

class FloatingNumber;

// Weapon class of an enemy as the map lays it out; informative only.
enum class WeaponBase : uint8_t { Pistol = 0, Main = 1, Grenade = 2 };

// The game's part of one enemy (map lifetime): stats from the enemy table, a random skin, the
// player as target, the death report and floating damage numbers. The map set-up calls
// SetTarget, then SetInfo.
class EnemyAI : public platform::Component {
  public:
    WeaponBase weaponBase = WeaponBase::Main;
    EnemyType enemyType = EnemyType::Knife;
    int enemyLevel = 0;  // row among the type's rows of the enemy table
    // Renderers of the uniform; the skin goes into them. Collected at set-up.
    std::vector<platform::Ref<platform::MeshRenderer>> skinMesh;
    std::shared_ptr<platform::Material> Material;  // the skin chosen at set-up
    std::optional<Korvex::Core::Runtime::EventManager::EnemyDeadEvent> _enemyDeadEvent;
    // Walked in order by the AI; from the map.
    std::vector<glm::vec3> patrolPoints;

    virtual void SetTarget(platform::Transform* target);
    virtual void SetInfo();
    virtual void OnAttack();
    virtual void Tick() {}
    virtual void OnDead();
    // Collects skinMesh (and, for shooters, the weapon).
    virtual void CollectParts();

    // The hit's damage floats above the enemy, truncated toward zero; hits in quick succession
    // add up in one number.
    void showDamageText(const platform::vDamage& damage);
    void TriggerScared();
    void ChangeBody();

    // The template controller that is also this enemy's health (null before set-up).
    virtual platform::vControlAI* Controller() const { return nullptr; }

    void Awake() override { CollectParts(); }
    void Update() override { Tick(); }

  protected:
    // Binds the controller's notifications to this enemy once.
    void BindController(platform::vControlAI* ai);
    // Maximum health from the table row, then full health.
    void ApplyHealth(platform::vControlAI* ai, int hp);

  private:
    // Whether this enemy's controller notifications reach it. A copy starts unbound: the
    // notifications of a cloned controller start with no listeners.
    struct Binding {
        bool bound = false;
        Binding() = default;
        Binding(const Binding&) {}
        Binding& operator=(const Binding&) { return *this; }
    };
    Binding binding_;
    platform::Ref<FloatingNumber> lastDamageNumber_;  // the newest of this enemy's numbers
};

// A melee enemy.
class EnemyKnife : public EnemyAI {
  public:
    platform::Ref<platform::vControlAICombat> vControlAICombat;

    void SetTarget(platform::Transform* target) override;
    void SetInfo() override;
    platform::vControlAI* Controller() const override { return vControlAICombat.Get(); }
    void Awake() override;
};

class vControlAIShooterOverride;

// A firearm enemy: decides each frame whether a burst runs and aims one shot in
// 100 / percentShotTarget at the player.
class EnemyShooter : public EnemyAI {
  public:
    platform::Ref<game::vControlAIShooterOverride> vControlAIShooterOverride;
    platform::Ref<platform::vShooterWeapon> vShooterWeapon;
    float percentShotTarget = 5.f;  // per cent of shots aimed at the target

    void SetTarget(platform::Transform* target) override;
    void SetInfo() override;
    void OnAttack() override;
    void Tick() override;
    void CollectParts() override;
    platform::vControlAI* Controller() const override;
    // A uniform draw in 0..100 at or below percentShotTarget.
    bool GetHitTarget() const;
    void Awake() override;
};

// The shooter AI with the game's burst rule (fire only while standing) and its aim choice.
class vControlAIShooterOverride : public platform::vControlAIShooter {
  public:
    platform::Ref<EnemyShooter> _enemyShooter;
    // The player's character body; its centre offset is where aimed shots go.
    platform::Ref<platform::CharacterController> _vFPSController;

    void CheckCanShot() override;
    void Shot() override;

  protected:
    void InitShooter() override;
};

// The AI's gun hand: AI shots apply no recoil and pass through the enemy's own tag.
class vAIShooterManagerOverride : public platform::vAIShooterManager {
  public:
    void Shoot(const glm::vec3& aimPosition) override;
    void Start() override;
};

// Head tracking of the enemies, unchanged from the template's.
class vAIHeadtrackOverride : public platform::vHeadTrack {
  protected:
    void UpdateHeadTrack() override { platform::vHeadTrack::UpdateHeadTrack(); }
};

// The grenade thrower's throw sound, played soundDelay seconds after the throw event.
class EnemyNadeSound : public platform::Component {
  public:
    float soundDelay = 1.f;  // seconds

    void Thrownade();

  private:
    platform::Routine IeThrow();
};

}  // namespace game
