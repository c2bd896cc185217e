#pragma once
#include <string>
#include <vector>

namespace game {

// Names of the pooled templates in the resources store (the player character, the floating
// damage number, one effect per EffectType in enum order).
class ObjectPool {
  public:
    std::string playerPrefab;
    std::string DamageNumbers;
    std::vector<std::string> effects;
};

}  // namespace game
