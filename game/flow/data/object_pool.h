#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/flow/data/game_enums.h"

namespace platform {
class GameObject;
}

namespace game {

class Effect;

// Names of the pooled templates in the resources store (the player character, the floating
// damage number, one effect per EffectType in enum order), and the spawning and returning of
// their copies through the scene's FastPoolManager, one pool per template, made on first use
// (as is the manager, in a scene that has none).
class ObjectPool {
  public:
    std::string playerPrefab;
    std::string DamageNumbers;
    std::vector<std::string> effects;

    // A pooled copy of the type's template, active at `position` with no rotation and no
    // parent; null when the template is unknown.
    Effect* InstantiateEffect(EffectType type, const glm::vec3& position) const;
    platform::GameObject* InstantiateDamage(const glm::vec3& position) const;
    // Back into the pool of the type's (the damage number's) template.
    void DestroyEffect(EffectType type, platform::GameObject* object) const;
    void DestroyText(platform::GameObject* object) const;

    // The same for any template by name (the game's own effects). An object whose template
    // has no pool left is destroyed, so that it is not left behind.
    static platform::GameObject* Instantiate(const std::string& templateName,
                                             const glm::vec3& position);
    static void Destroy(const std::string& templateName, platform::GameObject* object);

  private:
    const std::string& EffectName(EffectType type) const;
};

}  // namespace game
