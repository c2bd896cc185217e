#pragma once
#include <array>
#include <memory>
#include <string>

#include "ads/ads_config.h"
#include "ads/i_ads_module.h"
#include "platform/engine/object.h"
#include "platform/services/ad_mediation_service.h"

namespace Korvex::Ads {

// The ad network module on the mediation SDK. Loads the app-open ad first and every other
// kind once after it loaded or failed, shows ads with a placement, keeps the caller's closing
// actions until the SDK reports the end of an ad, reports every step to analytics and forwards
// each paid impression to the manager. Owned by the AdManager.
class ApplovinModule : public IAdsModule {
  public:
    ApplovinModule();
    ~ApplovinModule() override;
    ApplovinModule(const ApplovinModule&) = delete;
    ApplovinModule& operator=(const ApplovinModule&) = delete;

    Action onRewardAdsSkip;
    Action onRewardAdsClosed;
    Action onInterAdsClosed;
    Action onAppOpenAdsClosed;
    bool IsRewarded = false;  // the SDK granted the reward during the current rewarded video
    platform::Ref<AdManager> adManger;
    UnitIdMap adsUnitIds;
    // Of the ad being loaded or shown: "none" whenever a load starts, the caller's when shown.
    std::string placement;
    bool isInit = false;  // the in-game ad kinds are set up

    void Init(AdManager* _adManger, const UnitIdMap& androidUnitIds, const UnitIdMap& iosUnitIds,
              const std::vector<std::string>& others) override;
    bool IsInterstitalAdsLoaded() override;
    bool ShowInterAds(Action _onInterClosed, const std::string& _placement) override;
    void InitializeBannerAds() override;
    void ShowBanner() override;
    void HideBanner() override;
    void UpdatePositionBanner() override;
    void UpdateAdaptiveBanner() override;
    bool IsRewardAdsLoaded() override;
    bool ShowRewardAds(Action _onRewardClose, Action _onRewardAdSkip,
                       const std::string& _placement) override;
    void CheckLoadAds() override;
    bool IsAppOpenAdsLoaded() override;
    bool ShowAppOpenAds(Action _onAppOpenClose, const std::string& _placement) override;
    void ShowMREC() override;
    void HideMREC() override;

    void LoadAdsInGame();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpenAd();
    void InitializeMRecAds();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& info,
                              AdsType adsType);

  private:
    const std::string& UnitId(AdsType type);
    const AdsConfig& Config() const;
    void Track(const char* eventName);
    void TrackPlacement(const char* eventName);
    void RegisterAppOpenCallbacks();
    void RegisterInGameCallbacks();

    // SDK handlers.
    void OnSdkInitialized();
    void OnAppOpenLoaded();
    void OnAppOpenLoadFailed();
    void OnAppOpenHidden();
    void OnInterHidden();
    void OnInterDisplayFailed();
    void OnRewardedDisplayFailed();
    void OnRewardedHidden();

    std::array<bool, 5> missingReported_{};
};

}  // namespace Korvex::Ads
