#pragma once
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"

namespace game {

class GameController;

// Base of the per-game-type level loaders, on the session controller's object (scene
// lifetime). Tracks the map scene now loaded.
class MiniGameParent : public platform::Component {
  public:
    platform::Ref<GameController> gameController;
    std::string currentMap;  // the loaded map scene; empty when none
    int lv = 0;              // level-table row of the current map
    int CurrentLevel = 0;    // the requested level number, 0-based

    virtual void Init(GameController* gc);
    virtual void LoadLevel();
    virtual void OnMapLoaded(platform::AsyncOperation& op);
    virtual void OnMapUnloaded(platform::AsyncOperation* op);
    virtual void UnloadMapToHome(platform::AsyncOperation& op);
    virtual platform::Routine LoadLevelMap();
    virtual void OnReset();
    virtual void OnHome();
};

}  // namespace game
