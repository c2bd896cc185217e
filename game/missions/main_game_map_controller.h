#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "core/singleton.h"
#include "game/flow/data/raw_level_main_game.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/objective.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace game {

class PlayerController;

// The one controller of a map scene (map lifetime): registers the map's player with the
// session controller, prepares the enemies, and at start hands the level row to the HUD and
// puts the player on the spawn point.
class MainGameMapController
    : public Korvex::Core::Runtime::Singleton::Singleton<MainGameMapController> {
  public:
    RawLevelMainGame rawLevelMainGame;  // written by the level loader once the map is in
    platform::Ref<platform::Transform> playerTrans;  // the spawn point
    platform::Ref<PlayerController> playerController;
    platform::Ref<C4> c4;  // null on maps without a bomb
    std::vector<platform::Ref<EnemyAI>> enemyAis;

    void SetInfo();
    // The bomb's position, or the origin when the map has none (or it is gone).
    glm::vec3 GetPositionC4() const;

    void Start() override;

  protected:
    void Init() override { SetInfo(); }

  private:
    platform::Routine IeStart();
};

}  // namespace game
