#pragma once
#include "game/flow/data/raw_level_main_game.h"
#include "game/flow/mini_game_parent.h"

namespace game {

// The level loader of the Main game type: picks the level-table row, swaps the previous map
// scene out and "MainGame_<MapId>" in behind the loading background, and reports the start of
// play.
class MainGameController : public MiniGameParent {
  public:
    RawLevelMainGame rawLevelMainGame;  // the row of the current mission
    // The next LoadLevel plays the newest open level instead of the selected one; cleared
    // whenever a map has loaded.
    bool isNextLevel = false;

    void LoadLevel() override;
    void OnMapLoaded(platform::AsyncOperation& op) override;
    // `op` is null when there was no map to unload.
    void OnMapUnloaded(platform::AsyncOperation* op) override;
    void UnloadMapToHome(platform::AsyncOperation& op) override;
    void OnHome() override;

    platform::Routine IeLoadLevel(int level);
    platform::Routine IeLoadLevelMax();
    platform::Routine LoadLevelCampain();

    // The level-table row used for `level` among `rowCount` rows: the level itself inside the
    // table, else a uniform pick from row 5 to rowCount - 1.
    static int PickRow(int level, int rowCount);

  private:
    void OnMapUnloadedDone(platform::AsyncOperation& op);
    // Going home with no map scene left to unload still brings the menu back.
    void UnloadMapToHomeNow();
};

}  // namespace game
