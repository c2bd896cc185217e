#pragma once
#include <string>

#include "ads/ads_config.h"
#include "ads/i_ads_module.h"
#include "core/date_time.h"
#include "core/game_events.h"
#include "core/serialized_singleton.h"
#include "tracking/unique_slot.h"

namespace Korvex::Ads {

using AdsRevPaidEvent = Core::Runtime::EventManager::AdsRevPaidEvent;
using AdInfo = Core::Runtime::EventManager::AdInfo;

// The one place the game asks for ads: interstitials with pacing, rewarded videos (with an
// interstitial fallback), app-open ads on return to the foreground, banner and MREC. Talks to
// the mediation SDK only through its module. Persistent; its object is activated by the
// loading screen once remote configuration is in.
class AdManager : public Core::Runtime::Singleton::SerializedSingleton<AdManager> {
  public:
    static constexpr Core::Runtime::Singleton::SingletonAttribute kSingleton{"AdManger", true};
    using DateTime = Core::Runtime::Utils::DateTime;

    AdManager();

    // Simulate that kind of ad instead of asking the module.
    bool isFakeBanner = false;
    bool isFakeInter = false;
    bool isFakeOpenApp = false;
    bool isFakeReward = false;
    AdsNetworkConfig adsNetworkConfig;
    AdsConfig adsConfig;
    UnitIdMap AndroidUnitId;
    const UnitIdMap& IosUnitId() const { return IOSUnitId; }
    void SetIosUnitId(UnitIdMap ids) { IOSUnitId = std::move(ids); }

    Tracking::UniqueSlot<IAdsModule> _adsModule;
    // When the last interstitial was shown or closed, or the last rewarded video paid out.
    DateTime lastTimeShowInter;
    float loadAdsTimer = 0;   // seconds to the next reload check
    float nextInterTime = 0;  // seconds the next interstitial waits after lastTimeShowInter
    // When an app-open ad was last shown on return to the foreground.
    DateTime lastTimePause = DateTime::MinValue();
    // A full-screen interstitial or rewarded video is on screen.
    bool isInterOrRewardShowing = true;
    AdsRevPaidEvent adsRevPaidEvent;

    std::unique_ptr<IAdsModule> CreateAdModule(AdsModuleType type);

    void ShowInterstitialAds(const std::string& placement, bool ignoreInterval,
                             Action closeCallback);
    bool CanInterstitalAdsShow();
    bool IsInterstitalAdsLoaded();
    // `closeRewardCallback` grants the reward. True when a video (or the fallback) was shown.
    bool ShowRewardedVideo(Action closeRewardCallback, Action skipRewardCallback,
                           const std::string& placement);
    bool IsRewardAdsLoaded();
    bool IsRewardedVideoLoaded();
    bool ShowAppOpenAds(const std::string& placement, Action closeCallback);
    bool IsAppOpenAdsLoaded();
    void ShowOpenWhhenShowInter();
    void ShowBanner();
    void HideBanner();
    void CheckShowBanner();
    void ShowMREC();
    void HideMREC();
    void OnFake(bool fakeBanner, bool fakeInter, bool fakeOpenApp, bool fakeReward);
    void SetNextInterTime(bool isAfterReward);
    void ResetAdsParameter();
    void OnInterStarted() { isInterOrRewardShowing = true; }
    void OnRewardedStarted() { isInterOrRewardShowing = true; }
    void OnInterClosed();
    void OnRewardedClosed() { isInterOrRewardShowing = false; }
    void OnAppOpenStarted() {}
    void OnAppOpenClose() {}
    // Raises the one AdsRevPaidEvent on the bus, synchronously.
    void OnAdsRevPaid(const AdInfo& info, const std::string& _unitId, AdsType _adType);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

  protected:
    void Init() override;

  private:
    void ApplyEditorFakes();
    // Seconds from `since` to now (wall clock).
    static double SecondsSince(const DateTime& since);

    UnitIdMap IOSUnitId;
};

// An interstitial at the placement by the pacing rules; nothing when the persistent manager is
// absent (a gameplay scene opened on its own).
void RequestInterstitial(const std::string& placement);

}  // namespace Korvex::Ads
