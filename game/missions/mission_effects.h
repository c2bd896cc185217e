#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "game/flow/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace game {

// Switches its pooled object off `lifetime` seconds after it was switched on, which returns it
// to its pool; its particle systems start again on every use.
class PooledEffect : public platform::Component {
  public:
    float lifetime = 1.f;  // seconds

    void OnEnable() override;
};

// A floating damage number: rises and fades, then returns to the pool.
class FloatingNumber : public platform::Component {
  public:
    float riseSpeed = 1.2f;  // metres per second
    float lifetime = 0.9f;   // seconds

    void SetNumber(int value);
    void OnEnable() override;
    void Update() override;

  private:
    float age_ = 0.f;
};

// The mission's world effects, taken from one pool per template name and put back by switching
// them off. Templates missing from the resources store are registered on first use: the
// damage number and the effects the object-pool table names, plus the game's own flash,
// tracer, impact and confetti.
class MissionEffects {
  public:
    // An effect of the table at `position`, switched on; null when the template is unknown.
    static platform::GameObject* Spawn(EffectType type, const glm::vec3& position);
    static platform::GameObject* Take(const std::string& templateName, const glm::vec3& position);
    static void ShowDamageNumber(const glm::vec3& position, int value);
    static void MuzzleFlash(const glm::vec3& position);
    static void Tracer(const glm::vec3& from, const glm::vec3& to);
    static void Impact(const glm::vec3& position);
    static void Confetti(const glm::vec3& position);
    // Every pooled object, active or not, of a template (tests).
    static int PooledCount(const std::string& templateName);
    // Registers the templates now (idempotent).
    static void RegisterTemplates();
};

}  // namespace game
