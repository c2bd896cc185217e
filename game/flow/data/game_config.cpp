/*
 * Pulls three interstitial values through a caller-supplied reader, overwriting those held so far,
 * and passes two of them on to the caller's variables.
 */
#include "game/flow/data/game_config.h"

namespace game {

void GameConfig::GetRemoteConfig(const RemoteIntReader& read, int& interAdsIntervalTime,
                                 int& interAfterRewardTime) {
    inter_start_level = read("inter_start_level");
    inter_after_reward_time = read("inter_after_reward_time");
    inter_capping = read("inter_capping");
    interAdsIntervalTime = inter_capping;
    interAfterRewardTime = inter_after_reward_time;
}

}  // namespace game
