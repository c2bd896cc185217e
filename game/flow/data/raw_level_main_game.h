#pragma once
#include <vector>

#include "game/flow/data/game_enums.h"

namespace game {

// One campaign level: the row index is the 0-based level (levels past the table replay a
// random row from the sixth on).
struct RawLevelMainGame {
    int LevelID = 1;  // level number shown to the player
    int MapId = 1;    // map scene "MainGame_" + MapId
    game::ModeType ModeType = game::ModeType::C4;
    int KillTerrorist = 0;  // kills that win a DeathMatch level
};

struct RawLevelMainGameData {
    std::vector<RawLevelMainGame> rawLevelMainGames;
};

}  // namespace game
