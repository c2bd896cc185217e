#pragma once
#include <string>

namespace Korvex::RemoteConfig {

// The game's remote parameter keys; all three are INT entries.
struct RemoteConfigParameters {
    // Lowest player level at which interstitials are asked for.
    static inline const std::string inter_start_level = "inter_start_level";
    // Seconds before the next interstitial after a rewarded video paid out.
    static inline const std::string inter_after_reward_time = "inter_after_reward_time";
    // Minimum seconds between interstitials.
    static inline const std::string inter_capping = "inter_capping";
};

}  // namespace Korvex::RemoteConfig
