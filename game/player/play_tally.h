#pragma once
#include <cstdint>

namespace game {

// What the player did in this run, for the run's report (process lifetime): the shots the
// player's guns fired and the yaw turned by looking, whatever drove them (a finger, the mouse,
// a pad, the bot).
struct PlayTally {
    int64_t shotsFired = 0;
    double lookTurnedDeg = 0;  // absolute degrees, both ways counted

    static PlayTally& Process();
};

}  // namespace game
