/*
 * Holds one tally for the process, built on first use.
 */
#include "game/player/play_tally.h"

namespace game {

PlayTally& PlayTally::Process() {
    static PlayTally tally;
    return tally;
}

}  // namespace game
