/*
 * Simulates an ad SDK with timers and random draws instead of a network. Full-screen ads go from
 * LoadAd to Ready, then through ShowAd into the single showing_ slot, and leave it through
 * CloseShowing; banners and MRECs live in views_ and pay one impression once both loaded and
 * visible. Delayed work goes through ServiceDispatcher and compares a captured epoch_ with the
 * current one, so work queued before Reset is dropped. Initialize has to finish before a load's
 * latency ends, or that load fails.
 */
#include "platform/services/ad_mediation_service.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/render/screen.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/service_settings.h"

namespace platform {
namespace {

// Both tables are indexed by the numeric value of AdFormat, so their order must match the enum:
// Rewarded is 2 and gives "REWARDED" and "rewarded".
constexpr const char* kFormatNames[] = {"BANNER", "INTER", "REWARDED", "APPOPEN", "MREC"};
constexpr const char* kFormatKeys[] = {"banner", "interstitial", "rewarded", "app_open", "mrec"};

int Index(AdFormat f) {
    return static_cast<int>(f);
}
// Separates the formats that use units_ and showing_ from Banner and MREC, which use views_.
bool IsFullScreen(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    return kFormatNames[Index(format)];
}

AdMediationService& AdMediationService::Get() {
    static AdMediationService s;
    return s;
}

// Starts from the default Settings and passes each default as the fallback for its key. The result
// is only returned; it takes effect through Configure.
AdMediationService::Settings AdMediationService::ReadSettings(ServiceSettings& s) {
    Settings o;
    o.initLatency = static_cast<float>(s.Number("init_latency", o.initLatency, 0, 600));
    o.loadLatency = static_cast<float>(s.Number("load_latency", o.loadLatency, 0, 600));
    // The general rate is the fallback for the per-format keys. With fill_rate 0.5 and
    // fill_rate_banner 0.9, banners fill at 0.9 and the other four formats at 0.5.
    const float fill = static_cast<float>(s.Number("fill_rate", 1, 0, 1));
    for (int i = 0; i < 5; ++i)
        o.fillRate[i] =
            static_cast<float>(s.Number(std::string("fill_rate_") + kFormatKeys[i], fill, 0, 1));
    o.displayFailureRate =
        static_cast<float>(s.Number("display_failure_rate", o.displayFailureRate, 0, 1));
    o.adLength = static_cast<float>(s.Number("ad_length", o.adLength, 0, 600));
    o.autoClose = s.Bool("auto_close", o.autoClose);
    o.revenueUsd = s.Number("revenue_usd", o.revenueUsd, 0, 1000);
    o.networkName = s.String("network_name", o.networkName);
    o.countryCode = s.String("country_code", o.countryCode);
    o.screenDensity = static_cast<float>(s.Number("screen_density", o.screenDensity, 0.1, 10));
    o.safeArea.x = static_cast<float>(s.Number("safe_area_width", o.safeArea.x, 0, 100000));
    o.safeArea.y = static_cast<float>(s.Number("safe_area_height", o.safeArea.y, 0, 100000));
    o.pauseAppWhileShowing = s.Bool("pause_app_while_showing", o.pauseAppWhileShowing);
    return o;
}

// Having no current engine counts as headless, so ads can also close by themselves when no engine
// exists.
bool AdMediationService::Headless() const {
    Engine* e = Engine::Current();
    return !e || e->options().headless;
}

void AdMediationService::Initialize() {
    if (initialized_ || initializing_) return;
    // Neither flag has been set yet, so Initialize can be called again once a key is present.
    if (sdkKey_.empty()) {
        Log::Error("ads: no SDK key is set; the ad SDK does not initialise");
        return;
    }
    initializing_ = true;
    if (verbose_) Log::Info("ads: initialising the ad SDK");
    const uint64_t epoch = epoch_;
    // onInitialized_ is read when the delay ends, so a callback set after this call but before
    // delivery still runs. The flag is set first, so the callback already sees IsInitialized() as
    // true.
    ServiceDispatcher::Get().Post(settings_.initLatency, [this, epoch] {
        if (epoch != epoch_) return;
        initializing_ = false;
        initialized_ = true;
        if (onInitialized_) onInitialized_();
    });
}

glm::vec2 AdMediationService::SafeAreaSize() const {
    // Both sides must be positive: 1280 x 0 falls back to the screen size just as 0 x 0 does.
    if (settings_.safeArea.x > 0 && settings_.safeArea.y > 0) return settings_.safeArea;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void AdMediationService::ShowMediationDebugger() {
    Log::Info("ads: mediation debugger: network " + settings_.networkName + ", country " +
              settings_.countryCode + ", " + std::to_string(units_.size()) + " ad units, " +
              std::to_string(views_.size()) + " ad views");
}

void AdMediationService::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
    callbacks_[Index(format)] = std::move(callbacks);
}

void AdMediationService::ClearCallbacks() {
    for (auto& c : callbacks_) c = AdCallbacks{};
}

AdInfo AdMediationService::MakeInfo(AdFormat format, const std::string& unitId,
                                    const std::string& placement,
                                    const std::string& creative) const {
    // Positional initialisation: the values must stay in the field order of AdInfo, where several
    // neighbouring strings could be swapped without a compile error.
    return {unitId,   AdFormatName(format), settings_.networkName, placement,
            creative, settings_.revenueUsd};
}

// Callbacks are looked up at delivery, not here, so a set installed in between receives the
// notification. The call must therefore own its data by value, since units, views and showing_ may
// have changed by then.
void AdMediationService::Notify(AdFormat format, std::function<void(const AdCallbacks&)> call) {
    const uint64_t epoch = epoch_;
    ServiceDispatcher::Get().Post(0, [this, format, epoch, call = std::move(call)] {
        if (epoch != epoch_) return;
        // Copied: a callback may replace the format's callbacks while it runs.
        const AdCallbacks c = callbacks_[Index(format)];
        call(c);
    });
}

// Checks run in a fixed order and the first failure wins, so a random number is drawn only for a
// load that could otherwise succeed. Callers run it after the load latency, so it judges the state
// at that moment.
std::optional<AdErrorInfo> AdMediationService::LoadError(AdFormat format,
                                                         const std::string& unitId) {
    if (unitId.empty()) return AdErrorInfo{kInvalidUnit, "Invalid ad unit identifier", ""};
    if (!initialized_) return AdErrorInfo{kNotInitialized, "SDK not initialized", ""};
    if (Application::internetReachability() == NetworkReachability::NotReachable)
        return AdErrorInfo{kNoNetwork, "No network connection", ""};
    // A draw at or above the rate is no fill: 0.3 fails against a rate of 0.25 and passes against
    // 0.5.
    if (ServiceDispatcher::Get().Draw() >= settings_.fillRate[Index(format)])
        return AdErrorInfo{kNoFill, "No Fill", "no fill from " + settings_.networkName};
    return std::nullopt;
}

void AdMediationService::LoadAd(AdFormat format, const std::string& unitId) {
    if (!IsFullScreen(format)) return;
    Unit& u = units_[unitId];
    u.format = format;
    if (u.state != UnitState::None) return;  // already loading or loaded
    u.state = UnitState::Loading;
    ++loadCount_[Index(format)];
    const uint64_t epoch = epoch_;
    // The outcome is decided at the end of the latency. With the defaults, a load requested right
    // after Initialize succeeds in finding the SDK ready, because 0.3 s of start-up ends before
    // the 1 s load.
    ServiceDispatcher::Get().Post(settings_.loadLatency, [this, format, unitId, epoch] {
        if (epoch != epoch_) return;
        Unit& unit = units_[unitId];
        const std::optional<AdErrorInfo> error = LoadError(format, unitId);
        if (error) {
            // Back to None before the callback runs, so onLoadFailed can call LoadAd again for the
            // same unit.
            unit.state = UnitState::None;
            if (auto& f = callbacks_[Index(format)].onLoadFailed) {
                // The function is copied because it may replace the format's callbacks, which
                // would destroy the one being executed.
                const auto cb = f;
                cb(unitId, *error);
            }
            return;
        }
        // Ready is set before onLoaded, so the callback can show the ad at once.
        unit.state = UnitState::Ready;
        unit.creative = "creative-" + std::to_string(++creativeSeq_);
        if (auto& f = callbacks_[Index(format)].onLoaded) {
            const auto cb = f;
            cb(unitId, MakeInfo(format, unitId, "", unit.creative));
        }
    });
}

// The format must match too: a unit loaded as Interstitial is not ready as Rewarded.
bool AdMediationService::IsAdReady(AdFormat format, const std::string& unitId) const {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.format == format &&
           it->second.state == UnitState::Ready;
}

void AdMediationService::ShowAd(AdFormat format, const std::string& unitId,
                                const std::string& placement) {
    auto it = units_.find(unitId);
    const bool ready = IsAdReady(format, unitId);
    // The iterator is read only when ready is true, which implies the unit was found.
    const AdInfo info =
        MakeInfo(format, unitId, placement, ready ? it->second.creative : std::string());
    std::optional<AdErrorInfo> error;
    if (!ready)
        error = AdErrorInfo{kNotReady, "Ad not ready", ""};
    else if (showing_)
        error = AdErrorInfo{kAlreadyShowing, "Another ad is already showing", ""};
    else if (ServiceDispatcher::Get().Draw() < settings_.displayFailureRate)
        error = AdErrorInfo{kDisplayFailed, "Ad failed to display", "renderer error"};
    // A display attempt uses up the loaded ad even if it fails to display, so the unit needs a new
    // LoadAd. A refusal because another ad is showing keeps it Ready for later.
    if (ready && !(error && error->code == kAlreadyShowing)) it->second.state = UnitState::None;
    if (error) {
        const AdErrorInfo e = *error;
        Notify(format, [unitId, e, info](const AdCallbacks& c) {
            if (c.onDisplayFailed) c.onDisplayFailed(unitId, e, info);
        });
        return;
    }
    const bool pause = settings_.pauseAppWhileShowing;
    // The slot is taken immediately although onDisplayed comes later, so a second ShowAd in the
    // same frame gets kAlreadyShowing. The pause choice is stored with the ad so that closing
    // undoes exactly what showing did.
    showing_ = FullScreenAd{format,
                            info,
                            Time::realtimeSinceStartup(),
                            settings_.adLength,
                            /*completed=*/false,
                            pause};
    AdOverlay::Ensure();
    // Identifies this showing for its end timer. If the ad has token 7 and is closed early, the
    // counter moves to 8 and the timer, still holding 7, does nothing.
    const uint64_t token = ++showToken_;
    // The app is paused before onDisplayed, and revenue is reported after it.
    Notify(format, [unitId, info, pause](const AdCallbacks& c) {
        if (pause) Application::SetPaused(true);
        if (c.onDisplayed) c.onDisplayed(unitId, info);
        if (c.onRevenuePaid) c.onRevenuePaid(unitId, info);
    });
    const uint64_t epoch = epoch_;
    ServiceDispatcher::Get().Post(settings_.adLength, [this, token, epoch] {
        if (epoch == epoch_) OnAdEnded(token);
    });
}

float AdMediationService::RemainingSeconds() const {
    if (!showing_) return 0;
    // A 5 s ad shown at 10.0 has 3 s left at 12.0. An ad left open past its length gives 0, not a
    // negative number.
    const double left = showing_->length - (Time::realtimeSinceStartup() - showing_->startRealtime);
    return left > 0 ? static_cast<float>(left) : 0.f;
}

// Runs when the ad's length has passed. The reward is posted here and before any automatic close,
// so closing early forfeits it and onReceivedReward is queued ahead of onHidden.
void AdMediationService::OnAdEnded(uint64_t token) {
    if (!showing_ || token != showToken_) return;
    showing_->completed = true;
    if (showing_->format == AdFormat::Rewarded) {
        const AdInfo info = showing_->info;
        Notify(AdFormat::Rewarded, [info](const AdCallbacks& c) {
            if (c.onReceivedReward) c.onReceivedReward(info.adUnitIdentifier, AdReward{}, info);
        });
    }
    // Outside headless runs the finished ad stays in showing_, marked completed, until PressClose.
    if (settings_.autoClose && Headless()) CloseShowing();
}

// Requires an ad in showing_; both callers check. The ad is copied first because the slot is
// emptied before onHidden is posted, so by then another ad can be shown.
void AdMediationService::CloseShowing() {
    const FullScreenAd ad = *showing_;
    showing_.reset();
    ++showToken_;
    // Resumed by the ad that paused, whatever the setting says by now.
    const bool pause = ad.pausesApp;
    Notify(ad.format, [ad, pause](const AdCallbacks& c) {
        // As on a phone: the app is back in front before the SDK reports the ad hidden.
        if (pause) Application::SetPaused(false);
        if (c.onHidden) c.onHidden(ad.info.adUnitIdentifier, ad.info);
    });
}

bool AdMediationService::PressClose() {
    if (!showing_) return false;
    CloseShowing();
    return true;
}

// A click only reports; the ad stays on screen and its timer keeps running.
bool AdMediationService::PressClick() {
    if (!showing_) return false;
    const FullScreenAd ad = *showing_;
    Notify(ad.format, [ad](const AdCallbacks& c) {
        if (c.onClicked) c.onClicked(ad.info.adUnitIdentifier, ad.info);
    });
    return true;
}

// Banners and MRECs ------------------------------------------------------------------------------

void AdMediationService::LoadView(const std::string& unitId) {
    // The view's format must be set before this call, since it selects the load counter here and
    // the fill rate and callbacks later.
    ++loadCount_[Index(views_[unitId].format)];
    const uint64_t epoch = epoch_;
    ServiceDispatcher::Get().Post(settings_.loadLatency, [this, unitId, epoch] {
        if (epoch != epoch_) return;
        AdView& v = views_[unitId];
        const std::optional<AdErrorInfo> error = LoadError(v.format, unitId);
        const AdCallbacks c = callbacks_[Index(v.format)];
        if (error) {
            if (c.onLoadFailed) c.onLoadFailed(unitId, *error);
            return;
        }
        v.loaded = true;
        if (c.onLoaded) c.onLoaded(unitId, MakeInfo(v.format, unitId, "", "view-" + unitId));
        // Covers a view shown while still loading; ShowBanner covers the opposite order. If
        // onLoaded itself showed the view, the impression is already paid and this does nothing.
        if (v.visible) PayViewImpression(unitId);
    });
}

void AdMediationService::PayViewImpression(const std::string& unitId) {
    AdView& v = views_[unitId];
    // Pays at most once per view, so hiding and showing it again earns nothing more.
    if (v.impressionPaid || !v.loaded || !v.visible) return;
    v.impressionPaid = true;
    const AdInfo info = MakeInfo(v.format, unitId, "", "view-" + unitId);
    Notify(v.format, [unitId, info](const AdCallbacks& c) {
        if (c.onRevenuePaid) c.onRevenuePaid(unitId, info);
    });
}

void AdMediationService::CreateBanner(const std::string& unitId, BannerPosition position) {
    // An existing id is left untouched, position included; UpdateBannerPosition moves it.
    if (views_.count(unitId)) return;
    AdView& v = views_[unitId];
    v.format = AdFormat::Banner;
    v.position = position;
    AdOverlay::Ensure();
    LoadView(unitId);
}

void AdMediationService::SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                                 const std::string& value) {
    if (auto it = views_.find(unitId); it != views_.end()) it->second.extraParameters[key] = value;
}

void AdMediationService::SetBannerBackgroundColor(const std::string& unitId,
                                                  const glm::vec4& color) {
    if (auto it = views_.find(unitId); it != views_.end()) it->second.backgroundColor = color;
}

void AdMediationService::UpdateBannerPosition(const std::string& unitId, BannerPosition position) {
    if (auto it = views_.find(unitId); it != views_.end()) it->second.position = position;
}

void AdMediationService::ShowBanner(const std::string& unitId) {
    auto it = views_.find(unitId);
    if (it == views_.end()) {
        Log::Warning("ads: ad view " + unitId + " was shown before it was created");
        return;
    }
    // Visibility is recorded even before the load ends, and the impression then waits for the
    // load.
    it->second.visible = true;
    PayViewImpression(unitId);
}

void AdMediationService::HideBanner(const std::string& unitId) {
    if (auto it = views_.find(unitId); it != views_.end()) it->second.visible = false;
}

void AdMediationService::CreateMRec(const std::string& unitId, float x, float y) {
    if (views_.count(unitId)) return;
    AdView& v = views_[unitId];
    v.format = AdFormat::MREC;
    v.origin = {x, y};
    AdOverlay::Ensure();
    LoadView(unitId);
}

// MRECs share views_ with banners, and showing or hiding depends on the id alone, so the banner
// code serves both.
void AdMediationService::ShowMRec(const std::string& unitId) {
    ShowBanner(unitId);
}
void AdMediationService::HideMRec(const std::string& unitId) {
    HideBanner(unitId);
}

// The pointer refers into the map: creating other views leaves it valid, while Reset invalidates
// it.
const AdView* AdMediationService::View(const std::string& unitId) const {
    auto it = views_.find(unitId);
    return it == views_.end() ? nullptr : &it->second;
}

// Takes the tallest banner, not the sum, because bottom banners share one edge. At density 2 a
// banner is 50 * 2 = 100 pixels, and one at BottomLeft plus one at BottomRight still give 100.
float AdMediationService::BottomBannerPixels() const {
    float tallest = 0.f;
    for (const auto& [unit, view] : views_) {
        if (view.format != AdFormat::Banner || !view.loaded || !view.visible) continue;
        if (view.position == BannerPosition::BottomCenter ||
            view.position == BannerPosition::BottomLeft ||
            view.position == BannerPosition::BottomRight)
            tallest = std::max(tallest, kBannerHeightDp * settings_.screenDensity);
    }
    return tallest;
}

void AdMediationService::Reset() {
    settings_ = Settings{};
    onInitialized_ = nullptr;
    sdkKey_.clear();
    verbose_ = false;
    initialized_ = initializing_ = false;
    ClearCallbacks();
    units_.clear();
    views_.clear();
    showing_.reset();
    ++showToken_;
    // Counts up instead of returning to zero, so a delivery queued under epoch 3 no longer matches
    // once this makes it 4. creativeSeq_ is also kept, so creative names continue their numbering
    // across resets.
    ++epoch_;
    loadCount_ = {};
}

}  // namespace platform
