/*
 * Decides when the game may show an ad and hands the showing to the module that CreateAdModule
 * picks. Init creates the module and starts the timers, and Update then has it check for missing
 * ads at a fixed interval. A show request passes the switches, fakes and pacing kept here before
 * it reaches the module; the module reports back through the On... methods, which move the pacing
 * clock. lastTimeShowInter and nextInterTime together decide when the next interstitial is due,
 * and isInterOrRewardShowing keeps a return from an ad apart from a return of the player.
 */
#include "ads/ad_manager.h"

#include "ads/applovin_module.h"
#include "core/event_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace Korvex::Ads {

using Core::Runtime::EventManager::EventManager;

AdManager::AdManager() {
    // Makes the first resume count as a return from an ad if nothing has cleared the flag before:
    // OnApplicationPause then only clears it and asks for no app-open ad.
    isInterOrRewardShowing = true;
}

double AdManager::SecondsSince(const DateTime& since) {
    // Dividing by 1000.0 keeps the fraction: 45500 ms gives 45.5 s. The result goes negative if
    // the clock is set back past the given time.
    return static_cast<double>(DateTime::Now().Milliseconds() - since.Milliseconds()) / 1000.0;
}

void AdManager::ApplyEditorFakes() {
    if (!platform::Application::isEditor()) return;
    isFakeBanner = isFakeInter = isFakeOpenApp = isFakeReward = true;
}

void AdManager::Init() {
    ApplyEditorFakes();
    _adsModule.Reset(CreateAdModule(adsNetworkConfig.adsModule));
    if (_adsModule) _adsModule->Init(this, AndroidUnitId, IOSUnitId, adsNetworkConfig.extras);
    loadAdsTimer = adsConfig.checkLoadAdsInterval;
    // The pacing clock starts here, so the first interstitial also has to wait out nextInterTime
    // unless the caller ignores the interval.
    lastTimeShowInter = DateTime::Now();
}

void AdManager::Start() {
    ApplyEditorFakes();
    nextInterTime = adsConfig.interAdsIntervalTime;
}

void AdManager::Update() {
    loadAdsTimer -= platform::Time::unscaledDeltaTime();
    if (loadAdsTimer > 0) return;
    // Restarts from the full interval, so a long frame causes one check and not several to catch
    // up.
    loadAdsTimer = adsConfig.checkLoadAdsInterval;
    if (_adsModule) _adsModule->CheckLoadAds();
}

void AdManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // Coming back from a full-screen ad is not a return of the player.
    if (isInterOrRewardShowing) {
        isInterOrRewardShowing = false;
        return;
    }
    // lastTimePause moves only when an ad was really shown; a refused attempt does not delay the
    // next one.
    if (ShowAppOpenAds("none", nullptr)) lastTimePause = DateTime::Now();
}

std::unique_ptr<IAdsModule> AdManager::CreateAdModule(AdsModuleType type) {
    if (type == AdsModuleType::ApplovinMax) return std::make_unique<ApplovinModule>();
    return nullptr;
}

void AdManager::ShowInterstitialAds(const std::string& placement, bool ignoreInterval,
                                    Action closeCallback) {
    // The module is asked last, so no ad starts when a switch or the pacing refuses.
    // ignoreInterval skips only the time test. With an interval of 30 s and the last interstitial
    // 20 s ago, a normal request is refused while one with ignoreInterval still reaches the
    // module.
    const bool shown = adsConfig.shouldShowInter && !isFakeInter &&
                       (ignoreInterval || SecondsSince(lastTimeShowInter) > nextInterTime) &&
                       _adsModule && _adsModule->ShowInterAds(closeCallback, placement);
    if (shown) {
        lastTimeShowInter = DateTime::Now();
        return;
    }
    // Nothing was shown, so the callback runs at once and a caller waiting for the close can go
    // on.
    if (closeCallback) closeCallback();
}

bool AdManager::CanInterstitalAdsShow() {
    return SecondsSince(lastTimeShowInter) > nextInterTime && IsInterstitalAdsLoaded();
}

bool AdManager::IsInterstitalAdsLoaded() {
    return _adsModule && _adsModule->IsInterstitalAdsLoaded();
}

bool AdManager::ShowRewardedVideo(Action closeRewardCallback, Action skipRewardCallback,
                                  const std::string& placement) {
    // A simulated video counts as watched: the reward is granted at once, without asking the
    // module.
    if (platform::Application::isEditor() || isFakeReward) {
        if (closeRewardCallback) closeRewardCallback();
        return true;
    }
    if (!_adsModule) {
        platform::Log::Info("<color=cyan>=>applovinModule is null</color>");
        if (skipRewardCallback) skipRewardCallback();
        return false;
    }
    if (_adsModule->ShowRewardAds(closeRewardCallback, skipRewardCallback, placement)) return true;
    if (adsConfig.isShowInterWhenNoReward && _adsModule->IsInterstitalAdsLoaded()) {
        // The reward action becomes the close action of the interstitial, so the player is paid
        // when it closes. Neither the pacing nor shouldShowInter is consulted on this path.
        _adsModule->ShowInterAds(closeRewardCallback, placement);
        return true;
    }
    if (skipRewardCallback) skipRewardCallback();
    return false;
}

bool AdManager::IsRewardAdsLoaded() {
    return _adsModule && _adsModule->IsRewardAdsLoaded();
}
bool AdManager::IsRewardedVideoLoaded() {
    return IsRewardAdsLoaded();
}

bool AdManager::ShowAppOpenAds(const std::string& placement, Action closeCallback) {
    // Measured from lastTimePause, which OnApplicationPause alone sets; its MinValue start keeps
    // the interval from holding back the first ad.
    if (SecondsSince(lastTimePause) < adsConfig.appOpenAdsInterval) return false;
    if (!adsConfig.shouldShowAppOpen) return false;
    if (isFakeOpenApp) {
        if (closeCallback) closeCallback();
        return true;
    }
    if (_adsModule && _adsModule->ShowAppOpenAds(closeCallback, placement)) return true;
    if (closeCallback) closeCallback();
    return false;
}

bool AdManager::IsAppOpenAdsLoaded() {
    return _adsModule && _adsModule->IsAppOpenAdsLoaded();
}

void AdManager::ShowOpenWhhenShowInter() {
    if (adsConfig.isShowOpenWhenShowInter && adsConfig.shouldShowAppOpen)
        ShowAppOpenAds("none", nullptr);
}

void AdManager::ShowBanner() {
    if (!isFakeBanner && adsConfig.shouldShowBanner && _adsModule) _adsModule->ShowBanner();
}

void AdManager::HideBanner() {
    if (_adsModule) _adsModule->HideBanner();
}

void AdManager::CheckShowBanner() {
    if (!_adsModule) return;
    if (adsConfig.shouldShowBanner)
        _adsModule->ShowBanner();
    else
        _adsModule->HideBanner();
}

void AdManager::ShowMREC() {
    if (_adsModule) _adsModule->ShowMREC();
}

void AdManager::HideMREC() {
    if (_adsModule) _adsModule->HideMREC();
}

void AdManager::OnFake(bool fakeBanner, bool fakeInter, bool fakeOpenApp, bool fakeReward) {
    isFakeBanner = fakeBanner;
    isFakeInter = fakeInter;
    isFakeOpenApp = fakeOpenApp;
    isFakeReward = fakeReward;
    // Takes down a banner that is already on screen; switching the fake off again does not bring
    // it back.
    if (fakeBanner) HideBanner();
}

void AdManager::SetNextInterTime(bool isAfterReward) {
    nextInterTime = isAfterReward ? adsConfig.interAfterRewardTime : adsConfig.interAdsIntervalTime;
}

void AdManager::ResetAdsParameter() {
    lastTimeShowInter = DateTime::Now();
    // With the default config the next interstitial waits 60 s from now instead of 30 s;
    // OnInterClosed returns to the normal interval.
    nextInterTime = adsConfig.interAfterRewardTime;
}

void AdManager::OnInterClosed() {
    isInterOrRewardShowing = false;
    // Stamped again at the close, so the time spent watching does not count towards the interval.
    lastTimeShowInter = DateTime::Now();
    nextInterTime = adsConfig.interAdsIntervalTime;
}

void AdManager::OnAdsRevPaid(const AdInfo& info, const std::string& _unitId, AdsType _adType) {
    adsRevPaidEvent.info = info;
    adsRevPaidEvent.adUnitId = _unitId;
    adsRevPaidEvent.adsType = _adType;
    EventManager::Instance().Raise(adsRevPaidEvent);
}

void RequestInterstitial(const std::string& placement) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAds(placement, false, nullptr);
}

}  // namespace Korvex::Ads
