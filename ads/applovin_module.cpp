/*
 * Carries out the ad manager's requests on the mediation SDK and turns the SDK's notifications
 * into callbacks, pacing updates and tracking events. Init starts the SDK; once it is ready the
 * app-open ad is requested first, and its outcome, good or bad, starts the other kinds once. After
 * that CheckLoadAds refills whatever is not ready. A full-screen show stores the caller's actions,
 * and the matching hidden or failed notification runs them later. All kinds share one placement,
 * and IsRewarded carries the reward notice over to the close of the video.
 */
#include "ads/applovin_module.h"

#include "ads/ad_manager.h"
#include "ads/extension_applovin_module.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "tracking/tracking_manager.h"

namespace Korvex::Ads {

using platform::AdFormat;
using platform::AdMediationService;
using Tracking::TrackingManager;

namespace {
AdMediationService& Sdk() {
    return AdMediationService::Get();
}
// Runs a copy: the action may replace the stored one while it runs.
void Run(Action f) {
    if (f) f();
}
}  // namespace

ApplovinModule::ApplovinModule() {
    placement = "placement";
}

ApplovinModule::~ApplovinModule() {
    // The SDK outlives the module: nothing may reach this object afterwards.
    Sdk().ClearCallbacks();
    // The lambda given in Init also holds this object, so it has to be removed along with the ad
    // callbacks.
    Sdk().SetSdkInitializedCallback(nullptr);
}

// Reads the manager's config on each call, so a changed switch takes effect at the next use. Valid
// only after Init has set adManger.
const AdsConfig& ApplovinModule::Config() const {
    return adManger->adsConfig;
}

// Returns a reference into the map, or to a static empty string that outlives the call. An id that
// is present but empty is returned as it is, without a report.
const std::string& ApplovinModule::UnitId(AdsType type) {
    auto it = adsUnitIds.find(type);
    if (it != adsUnitIds.end()) return it->second;
    static const std::string none;
    // A configuration error: said once per kind, not at every readiness check.
    if (!missingReported_[static_cast<size_t>(type)]) {
        missingReported_[static_cast<size_t>(type)] = true;
        platform::Log::Error("ads: no ad unit id is set for ad kind " +
                             std::to_string(static_cast<int>(type)));
    }
    return none;
}

void ApplovinModule::Track(const char* eventName) {
    TrackingManager::TrackEvent(eventName);
}

void ApplovinModule::TrackPlacement(const char* eventName) {
    TrackingManager::TrackEvent(eventName, placement, placement);
}

void ApplovinModule::Init(AdManager* _adManger, const UnitIdMap& androidUnitIds,
                          const UnitIdMap& iosUnitIds, const std::vector<std::string>& others) {
    // Has to come first: Config(), used below and in the SDK callbacks, reads through this
    // pointer.
    adManger = _adManger;
    // Only an iPhone player gets the iOS ids; every other platform, the editor included, uses the
    // Android set.
    adsUnitIds = platform::Application::platform() == platform::RuntimePlatform::IPhonePlayer
                     ? iosUnitIds
                     : androidUnitIds;
    platform::Log::Info("<color=cyan>ApplovinModule Init</color>");
    // Set before Initialize so that the ready notification, which starts the first loads, cannot
    // be missed.
    Sdk().SetSdkInitializedCallback([this] { OnSdkInitialized(); });
    // The first extra is the SDK key; with no extras an empty key is passed.
    Sdk().SetSdkKey(others.empty() ? std::string() : others[0]);
    if (Config().isTestAds) Sdk().SetVerboseLogging(true);
    Sdk().Initialize();
    RegisterAppOpenCallbacks();
}

// Kept apart from the other formats because the app-open result is what triggers LoadAdsInGame,
// which registers the rest.
void ApplovinModule::RegisterAppOpenCallbacks() {
    platform::AdCallbacks c;
    c.onHidden = [this](const std::string&, const platform::AdInfo&) { OnAppOpenHidden(); };
    c.onLoadFailed = [this](const std::string&, const platform::AdErrorInfo&) {
        OnAppOpenLoadFailed();
    };
    c.onLoaded = [this](const std::string&, const platform::AdInfo&) { OnAppOpenLoaded(); };
    c.onDisplayed = [this](const std::string&, const platform::AdInfo&) {
        TrackPlacement("AdsAOA_Displayed");
    };
    c.onDisplayFailed = [this](const std::string&, const platform::AdErrorInfo&,
                               const platform::AdInfo&) {
        TrackPlacement("AdsAOA_FailedToDisplay");
    };
    c.onRevenuePaid = [this](const std::string& unit, const platform::AdInfo& info) {
        OnAdRevenuePaidEvent(unit, info, AdsType::AppOpen);
    };
    Sdk().SetCallbacks(AdFormat::AppOpen, c);
}

void ApplovinModule::RegisterInGameCallbacks() {
    // Makes a revenue handler for one ad kind. The SDK's arguments do not include our AdsType, so
    // it is captured, and by value, since the handler is used long after this method has returned.
    const auto revenue = [this](AdsType type) {
        return [this, type](const std::string& unit, const platform::AdInfo& info) {
            OnAdRevenuePaidEvent(unit, info, type);
        };
    };
    platform::AdCallbacks banner;
    banner.onLoaded = [this](const std::string&, const platform::AdInfo&) {
        Track("AdsBanner_LoadDone");
    };
    banner.onLoadFailed = [this](const std::string&, const platform::AdErrorInfo&) {
        Track("AdsBanner_LoadFailed");
    };
    banner.onRevenuePaid = revenue(AdsType::Banner);
    Sdk().SetCallbacks(AdFormat::Banner, banner);

    platform::AdCallbacks mrec;
    mrec.onLoaded = [this](const std::string&, const platform::AdInfo&) {
        Track("AdsMREC_Loaded");
    };
    mrec.onLoadFailed = [this](const std::string&, const platform::AdErrorInfo&) {
        Track("AdsMREC_Failed");
    };
    mrec.onRevenuePaid = revenue(AdsType::MREC);
    Sdk().SetCallbacks(AdFormat::MREC, mrec);

    platform::AdCallbacks inter;
    inter.onLoaded = [this](const std::string&, const platform::AdInfo&) {
        Track("AdsInter_LoadDone");
    };
    // A failed load is only logged here; the next CheckLoadAds finds the ad not ready and asks
    // again.
    inter.onLoadFailed = [](const std::string& unit, const platform::AdErrorInfo& e) {
        platform::Log::Warning("OnInterstitial Failed " + unit + " : " + e.message);
    };
    inter.onDisplayed = [this](const std::string&, const platform::AdInfo&) {
        TrackPlacement("AdsInter_Displayed");
    };
    inter.onDisplayFailed = [this](const std::string&, const platform::AdErrorInfo&,
                                   const platform::AdInfo&) { OnInterDisplayFailed(); };
    inter.onHidden = [this](const std::string&, const platform::AdInfo&) { OnInterHidden(); };
    inter.onRevenuePaid = revenue(AdsType::Interstitial);
    Sdk().SetCallbacks(AdFormat::Interstitial, inter);

    platform::AdCallbacks rewarded;
    rewarded.onLoaded = [this](const std::string&, const platform::AdInfo&) {
        Track("AdsReward_LoadDone");
    };
    rewarded.onLoadFailed = [](const std::string&, const platform::AdErrorInfo&) {
        platform::Log::Warning("OnRewardedAdFailedEvent");
    };
    rewarded.onDisplayed = [this](const std::string&, const platform::AdInfo&) {
        TrackPlacement("AdsReward_Displayed");
    };
    rewarded.onDisplayFailed = [this](const std::string&, const platform::AdErrorInfo&,
                                      const platform::AdInfo&) { OnRewardedDisplayFailed(); };
    // Only notes that the reward was earned. OnRewardedHidden pays it out, so this notice has to
    // arrive before onHidden.
    rewarded.onReceivedReward = [this](const std::string&, const platform::AdReward&,
                                       const platform::AdInfo&) { IsRewarded = true; };
    rewarded.onHidden = [this](const std::string&, const platform::AdInfo&) { OnRewardedHidden(); };
    rewarded.onRevenuePaid = revenue(AdsType::Rewarded);
    Sdk().SetCallbacks(AdFormat::Rewarded, rewarded);
}

// Loads ---------------------------------------------------------------------------------------

void ApplovinModule::LoadAdsInGame() {
    // Each app-open load result leads here, reloads included. The flag keeps the banner and MREC
    // from being created a second time.
    if (isInit) return;
    isInit = true;
    InitializeBannerAds();
    LoadInterstitial();
    LoadRewardedAd();
    InitializeMRecAds();
    RegisterInGameCallbacks();
}

void ApplovinModule::LoadInterstitial() {
    if (!Config().shouldShowInter && !Config().isShowInterWhenNoReward) return;
    placement = "none";
    Sdk().LoadAd(AdFormat::Interstitial, UnitId(AdsType::Interstitial));
    Track("AdsInter_CallLoad");
}

void ApplovinModule::LoadRewardedAd() {
    placement = "none";
    Sdk().LoadAd(AdFormat::Rewarded, UnitId(AdsType::Rewarded));
    Track("AdsReward_CallLoad");
}

// Returns without a load, and so without any later notification, when app-open ads are off;
// OnSdkInitialized has to allow for that.
void ApplovinModule::LoadAppOpenAd() {
    if (!Config().shouldShowAppOpen) return;
    placement = "none";
    Sdk().LoadAd(AdFormat::AppOpen, UnitId(AdsType::AppOpen));
    Track("AdsAOA_CallLoad");
}

// Called from AdManager::Update at each checkLoadAdsInterval, 5 s by default. It is also the retry
// for failed loads, as the failure handlers do not request the same ad again.
void ApplovinModule::CheckLoadAds() {
    // Without a network nothing is requested, and the next check tries again.
    if (platform::Application::internetReachability() ==
        platform::NetworkReachability::NotReachable)
        return;
    if (!IsInterstitalAdsLoaded()) LoadInterstitial();
    if (!IsRewardAdsLoaded()) LoadRewardedAd();
    if (Config().shouldShowAppOpen && !IsAppOpenAdsLoaded()) LoadAppOpenAd();
}

// Banner and MREC -----------------------------------------------------------------------------

void ApplovinModule::InitializeBannerAds() {
    if (!Config().shouldShowBanner) return;
    const std::string& unit = UnitId(AdsType::Banner);
    Sdk().CreateBanner(unit, ExtensionApplovinModule::GetBannerPosition(Config().bannerPos));
    // The SDK takes this option as text, hence "true" and "false" as strings.
    Sdk().SetBannerExtraParameter(unit, "adaptive_banner",
                                  Config().auto_size_banner ? "true" : "false");
    Sdk().SetBannerBackgroundColor(unit, Config().bannerBackgroundColor);
    Track("AdsBanner_CallLoad");
}

// Does not look at shouldShowBanner itself; AdManager tests the switch before it calls.
void ApplovinModule::ShowBanner() {
    Sdk().ShowBanner(UnitId(AdsType::Banner));
}
void ApplovinModule::HideBanner() {
    Sdk().HideBanner(UnitId(AdsType::Banner));
}

// Moves the existing banner to the config's current bannerPos, so the config has to be changed
// before this is called.
void ApplovinModule::UpdatePositionBanner() {
    Sdk().UpdateBannerPosition(UnitId(AdsType::Banner),
                               ExtensionApplovinModule::GetBannerPosition(Config().bannerPos));
}

void ApplovinModule::UpdateAdaptiveBanner() {
    Sdk().SetBannerExtraParameter(UnitId(AdsType::Banner), "adaptive_banner",
                                  Config().auto_size_banner ? "true" : "false");
}

void ApplovinModule::InitializeMRecAds() {
    if (!Config().shouldShowMREC) return;
    // Looks in the map directly and not through UnitId, which would log a missing id as an error;
    // here it simply means no MREC.
    auto it = adsUnitIds.find(AdsType::MREC);
    if (it == adsUnitIds.end() || it->second.empty()) return;  // no unit: MREC switched off
    const glm::vec2 p = ExtensionApplovinModule::GetPositionMREC(
        Config().mrecPos, Config().posMREC.x, Config().posMREC.y);
    Sdk().CreateMRec(it->second, p.x, p.y);
}

void ApplovinModule::ShowMREC() {
    if (!Config().shouldShowMREC) return;
    Track("AdsMREC_CallShow");
    Sdk().ShowMRec(UnitId(AdsType::MREC));
}

void ApplovinModule::HideMREC() {
    if (Config().shouldShowMREC) Sdk().HideMRec(UnitId(AdsType::MREC));
}

// Full-screen ads -----------------------------------------------------------------------------

bool ApplovinModule::IsInterstitalAdsLoaded() {
    return Sdk().IsAdReady(AdFormat::Interstitial, UnitId(AdsType::Interstitial));
}

bool ApplovinModule::IsRewardAdsLoaded() {
    return Sdk().IsAdReady(AdFormat::Rewarded, UnitId(AdsType::Rewarded));
}

bool ApplovinModule::IsAppOpenAdsLoaded() {
    return Sdk().IsAdReady(AdFormat::AppOpen, UnitId(AdsType::AppOpen));
}

// The close action is taken over only when an ad is shown. On false it has not been run, and
// AdManager::ShowInterstitialAds calls its own copy.
bool ApplovinModule::ShowInterAds(Action _onInterClosed, const std::string& _placement) {
    bool result = false;
    if (IsInterstitalAdsLoaded()) {
        placement = _placement;
        Sdk().ShowAd(AdFormat::Interstitial, UnitId(AdsType::Interstitial), placement);
        // Lets AdManager::OnApplicationPause recognise the coming resume as the end of this ad, so
        // it does not answer with an app-open ad.
        adManger->isInterOrRewardShowing = true;
        onInterAdsClosed = std::move(_onInterClosed);
        TrackPlacement("AdsInter_CallShow");
        result = true;
    }
    // Sent whether or not an ad was ready, so it counts requests that got this far, while
    // AdsInter_CallShow counts real shows.
    TrackingManager::TrackEvent("AdsInter_PassedLogic", placement, _placement);
    return result;
}

// When no video is ready, neither action is stored or run; AdManager::ShowRewardedVideo then
// chooses between the interstitial and the skip action.
bool ApplovinModule::ShowRewardAds(Action _onRewardClose, Action _onRewardAdSkip,
                                   const std::string& _placement) {
    bool result = false;
    if (IsRewardAdsLoaded()) {
        placement = _placement;
        // Clears the result of the previous video; otherwise a reward earned then would also pay
        // for this one if the player skips it.
        IsRewarded = false;
        adManger->isInterOrRewardShowing = true;
        Sdk().ShowAd(AdFormat::Rewarded, UnitId(AdsType::Rewarded), placement);
        onRewardAdsClosed = std::move(_onRewardClose);
        onRewardAdsSkip = std::move(_onRewardAdSkip);
        TrackPlacement("AdsReward_CallShow");
        result = true;
    }
    TrackingManager::TrackEvent("AdsReward_PassedLogic", placement, _placement);
    return result;
}

// Does not set isInterOrRewardShowing, unlike the other two full-screen kinds, so a resume after
// this ad is judged by appOpenAdsInterval.
bool ApplovinModule::ShowAppOpenAds(Action _onAppOpenClose, const std::string& _placement) {
    if (!Config().shouldShowAppOpen) return false;
    bool result = false;
    if (IsAppOpenAdsLoaded()) {
        placement = _placement;
        IsRewarded = false;
        // Stored before the show call, so the action is in place whenever OnAppOpenHidden arrives.
        onAppOpenAdsClosed = std::move(_onAppOpenClose);
        Sdk().ShowAd(AdFormat::AppOpen, UnitId(AdsType::AppOpen), placement);
        TrackPlacement("AdsAOA_CallShow");
        result = true;
    }
    TrackPlacement("AdsAOA_PassedLogic");
    return result;
}

// SDK notifications ---------------------------------------------------------------------------

void ApplovinModule::OnSdkInitialized() {
    if (Config().isTestAds) Sdk().ShowMediationDebugger();
    LoadAppOpenAd();
    // With app-open ads on, the other kinds wait for OnAppOpenLoaded or OnAppOpenLoadFailed. With
    // them off neither will come, so the loads start here.
    if (!Config().shouldShowAppOpen) LoadAdsInGame();
}

void ApplovinModule::OnAppOpenLoaded() {
    LoadAdsInGame();
    Track("AdsAOA_LoadDone");
}

void ApplovinModule::OnAppOpenLoadFailed() {
    // A failure opens the way for the other kinds just as a success does; without this call they
    // would depend on an app-open ad being available.
    LoadAdsInGame();
    Track("AdsAOA_LoadFailded");
}

void ApplovinModule::OnAppOpenHidden() {
    Run(onAppOpenAdsClosed);
    TrackPlacement("AdsAOA_Closed");
}

void ApplovinModule::OnInterDisplayFailed() {
    platform::Log::Warning("OnInterstitial Failed To Displayed");
    // For the caller a failed display ends like a close: the action runs so the game can continue,
    // and OnInterClosed restarts the pacing. Unlike OnInterHidden, no app-open ad is requested.
    Run(onInterAdsClosed);
    adManger->OnInterClosed();
    TrackPlacement("AdsInter_FailedToDisplay");
}

void ApplovinModule::OnInterHidden() {
    Run(onInterAdsClosed);
    // Clears the full-screen flag and restarts the pacing before an app-open ad may follow; that
    // one appears only if isShowOpenWhenShowInter is on, which it is not by default.
    adManger->OnInterClosed();
    adManger->ShowOpenWhhenShowInter();
    TrackPlacement("AdsInter_Closed");
}

void ApplovinModule::OnRewardedDisplayFailed() {
    platform::Log::Warning("OnRewardedAd Failed To Display");
    Run(onRewardAdsClosed);
    adManger->isInterOrRewardShowing = false;
    TrackPlacement("AdsReward_FailedToDisplay");
}

void ApplovinModule::OnRewardedHidden() {
    // The reward notice decides which of the two stored actions runs; closing the video early
    // leaves the flag false and leads to the skip action.
    if (IsRewarded) {
        // Done before the reward action, so an interstitial requested from inside it already meets
        // the longer wait, 60 s by default. A skipped video leaves the pacing as it was.
        adManger->ResetAdsParameter();
        Run(onRewardAdsClosed);
        TrackPlacement("AdsReward_ReceivedReward");
    } else {
        Run(onRewardAdsSkip);
        TrackPlacement("AdsReward_Skip");
    }
    adManger->isInterOrRewardShowing = false;
    TrackPlacement("AdsReward_Closed");
}

void ApplovinModule::OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& info,
                                          AdsType adsType) {
    const double revenue = info.revenue;
    // Copies the SDK's record into the event bus type. The values are matched by position, so
    // their order must follow the fields of AdInfo.
    const AdInfo record{info.adUnitIdentifier,   info.format, info.networkName, info.placement,
                        info.creativeIdentifier, info.revenue};
    // The same payment goes two ways: as an event to listeners in the game, and below as a
    // tracking event with the currency fixed to USD.
    adManger->OnAdsRevPaid(record, adUnitId, adsType);
    TrackingManager::TrackEvent("custom_ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                         {"ad_source", info.networkName},
                                                         {"ad_unit_name", info.adUnitIdentifier},
                                                         {"ad_format", info.format},
                                                         {"ad_creative", info.creativeIdentifier},
                                                         {"country", Sdk().CountryCode()},
                                                         {"value", revenue},
                                                         {"currency", std::string("USD")}});
}

}  // namespace Korvex::Ads
