#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "game/flow/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace game {

// An enemy of the map as the map set-up sees it: given the player as its target, then set up
// from the enemy table. The enemy subsystem's AI derives from it.
class EnemyAI : public platform::Component {
  public:
    EnemyType enemyType = EnemyType::Knife;
    int level = 0;  // row among the type's rows of the enemy table
    std::vector<glm::vec3> patrolPoints;
    platform::Ref<platform::Transform> target;

    virtual void SetTarget(platform::Transform* t) { target = t; }
    virtual void SetInfo() {}
};

}  // namespace game
