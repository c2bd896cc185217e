#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/ads_enums.h"

namespace Korvex::Ads {

class AdManager;
using Action = std::function<void()>;
using UnitIdMap = std::map<AdsType, std::string>;

// An ad network module: everything the ad manager asks of the mediation SDK goes through it.
class IAdsModule {
  public:
    virtual ~IAdsModule() = default;
    virtual void Init(AdManager* _adManger, const UnitIdMap& androidUnitIds,
                      const UnitIdMap& iosUnitIds, const std::vector<std::string>& others) = 0;
    virtual bool IsInterstitalAdsLoaded() = 0;
    // True when handed to the SDK; `_onInterClosed` runs when it closes or fails to display.
    virtual bool ShowInterAds(Action _onInterClosed, const std::string& placement) = 0;
    virtual void InitializeBannerAds() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void UpdatePositionBanner() = 0;
    virtual void UpdateAdaptiveBanner() = 0;
    virtual bool IsRewardAdsLoaded() = 0;
    // True when shown; later exactly one action runs: close (reward earned or display failed)
    // or skip (dismissed without reward).
    virtual bool ShowRewardAds(Action _onRewardClose, Action _onRewardAdSkip,
                               const std::string& placement) = 0;
    virtual void CheckLoadAds() = 0;
    virtual bool IsAppOpenAdsLoaded() = 0;
    // True when shown; `_onAppOpenClose` runs when dismissed (not on a display failure).
    virtual bool ShowAppOpenAds(Action _onAppOpenClose, const std::string& placement) = 0;
    virtual void ShowMREC() = 0;
    virtual void HideMREC() = 0;
};

}  // namespace Korvex::Ads
