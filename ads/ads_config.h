#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "ads/ads_enums.h"

namespace Korvex::Ads {

// Which ad network module to create and its start-up values; extras[0] is the SDK key.
struct AdsNetworkConfig {
    AdsModuleType adsModule = AdsModuleType::ApplovinMax;
    std::vector<std::string> extras;
};

// The ad switches, positions and pacing. The two interstitial intervals are overwritten at
// start-up from the remote parameters "inter_capping" and "inter_after_reward_time".
struct AdsConfig {
    bool isTestAds = false;            // verbose SDK log and the mediation debugger
    float checkLoadAdsInterval = 5.f;  // seconds between reload checks (real time)
    bool shouldShowBanner = true;
    bool shouldShowMREC = false;
    BannerPos bannerPos = BannerPos::BottomCenter;
    bool auto_size_banner = true;
    MRECPos mrecPos = MRECPos::BottomCenter;
    glm::vec2 posMREC{0, 0};  // extra MREC offset, screen pixels
    glm::vec4 bannerBackgroundColor{0, 0, 0, 0};
    bool shouldShowAppOpen = true;
    float appOpenAdsInterval = 30.f;  // seconds between app-open ads on return to foreground
    bool shouldShowInter = true;
    float interAdsIntervalTime = 30.f;  // seconds between interstitials
    float interAfterRewardTime = 60.f;  // seconds after a paid rewarded video
    bool isShowInterWhenNoReward = true;
    bool isShowOpenWhenShowInter = false;
};

}  // namespace Korvex::Ads
