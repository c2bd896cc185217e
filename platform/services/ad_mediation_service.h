#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string>

namespace platform {

class ServiceSettings;

// Ad kinds the mediation SDK serves.
enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded, AppOpen, MREC };
// The SDK's format name ("BANNER", "INTER", "REWARDED", "APPOPEN", "MREC").
const char* AdFormatName(AdFormat format);

// Anchors of a banner (and of an ad view in general).
enum class BannerPosition : uint8_t {
    TopCenter,
    BottomCenter,
    TopLeft,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomRight,
};
enum class AdViewPosition : uint8_t {
    TopCenter,
    BottomCenter,
    TopLeft,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomRight,
};

// The SDK's record of one ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;
    std::string networkName;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // US dollars for this impression
};
struct AdErrorInfo {
    int code = 0;
    std::string message;
    std::string mediatedNetworkErrorMessage;
};
struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

// Notifications of one ad format; an unset function drops that notification.
struct AdCallbacks {
    std::function<void(const std::string& unitId, const AdInfo&)> onLoaded;
    std::function<void(const std::string& unitId, const AdErrorInfo&)> onLoadFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& unitId, const AdErrorInfo&, const AdInfo&)>
        onDisplayFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> onHidden;
    std::function<void(const std::string& unitId, const AdInfo&)> onClicked;
    std::function<void(const std::string& unitId, const AdInfo&)> onRevenuePaid;
    std::function<void(const std::string& unitId, const AdReward&, const AdInfo&)> onReceivedReward;
};

// A full-screen ad on screen: what an overlay draws (countdown, close button) and what a test
// or the player presses.
struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    AdInfo info;
    double startRealtime = 0;  // Time::realtimeSinceStartup() when shown
    float length = 0;          // real seconds to watch it to the end
    bool completed = false;    // watched to the end (a rewarded ad has paid)
    bool pausesApp = false;    // the app is paused while it shows (and resumed when it closes)
};

// The size of a banner, density-independent units (an adaptive banner spans the screen).
inline constexpr float kBannerWidthDp = 320.f;
inline constexpr float kBannerHeightDp = 50.f;

// A banner or MREC view.
struct AdView {
    AdFormat format = AdFormat::Banner;
    BannerPosition position = BannerPosition::BottomCenter;  // banners
    glm::vec2 origin{0, 0};  // MRECs: top-left in density-independent units
    std::map<std::string, std::string> extraParameters;
    glm::vec4 backgroundColor{0, 0, 0, 0};
    bool loaded = false;
    bool visible = false;
    bool impressionPaid = false;
};

// Stand-in for the ad-mediation SDK. Results come on the main thread on later frames
// (ServiceDispatcher), after the configured latency, with the configured fill rate and display
// failures; a shown full-screen ad runs for its length in real time and, in headless runs,
// closes by itself at the end unless a test presses its buttons first. Process-wide.
class AdMediationService {
  public:
    struct Settings {
        float initLatency = 0.3f;  // real seconds from Initialize to the initialised notification
        float loadLatency = 1.f;   // real seconds per load
        std::array<float, 5> fillRate{1, 1, 1, 1, 1};  // per AdFormat, 0..1
        float displayFailureRate = 0;                  // chance that a ready ad fails to display
        float adLength = 5.f;                          // real seconds a full-screen ad plays
        bool autoClose = true;                         // headless: close at the end of the length
        double revenueUsd = 0.002;                     // per impression
        std::string networkName = "LocalNetwork";
        std::string countryCode = "US";
        float screenDensity = 1.f;          // pixels per density-independent unit
        glm::vec2 safeArea{1280, 720};      // pixels
        bool pauseAppWhileShowing = false;  // send pause/resume around full-screen ads
    };
    enum ErrorCode : int {
        kNoFill = 204,
        kNotInitialized = -5,
        kInvalidUnit = -6,
        kNoNetwork = -1009,
        kNotReady = -24,
        kAlreadyShowing = -23,
        kDisplayFailed = -4205,
    };

    static AdMediationService& Get();
    static Settings ReadSettings(ServiceSettings& s);
    Settings& settings() { return settings_; }
    void Configure(const Settings& s) { settings_ = s; }

    // Start-up --------------------------------------------------------------------------------
    void SetSdkInitializedCallback(std::function<void()> done) { onInitialized_ = std::move(done); }
    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void SetVerboseLogging(bool on) { verbose_ = on; }
    // Initialised on a later frame; an empty SDK key is refused with an error line.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Writes a log line (there is no debugger UI here).
    void ShowMediationDebugger();
    const std::string& CountryCode() const { return settings_.countryCode; }
    float ScreenDensity() const { return settings_.screenDensity; }
    // The safe area in pixels: the setting, or the screen's size when it is 0 x 0.
    glm::vec2 SafeAreaSize() const;

    void SetCallbacks(AdFormat format, AdCallbacks callbacks);
    void ClearCallbacks();

    // Full-screen ads (Interstitial, Rewarded, AppOpen) -----------------------------------------
    void LoadAd(AdFormat format, const std::string& unitId);
    bool IsAdReady(AdFormat format, const std::string& unitId) const;
    void ShowAd(AdFormat format, const std::string& unitId, const std::string& placement);

    // The ad on screen, or null. The overlay (or a test) presses its buttons.
    const FullScreenAd* ShowingAd() const { return showing_ ? &*showing_ : nullptr; }
    float RemainingSeconds() const;
    // Closes the ad on screen (a rewarded ad pays only if it was watched to the end).
    bool PressClose();
    bool PressClick();

    // Banners and MRECs --------------------------------------------------------------------------
    void CreateBanner(const std::string& unitId, BannerPosition position);
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key,
                                 const std::string& value);
    void SetBannerBackgroundColor(const std::string& unitId, const glm::vec4& color);
    void UpdateBannerPosition(const std::string& unitId, BannerPosition position);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    // x, y: top-left in density-independent units.
    void CreateMRec(const std::string& unitId, float x, float y);
    void ShowMRec(const std::string& unitId);
    void HideMRec(const std::string& unitId);
    const AdView* View(const std::string& unitId) const;
    const std::map<std::string, AdView>& Views() const { return views_; }
    // Height in screen pixels of the banners showing along the bottom edge, 0 when none is.
    float BottomBannerPixels() const;

    // Loads started per format since the last Reset (tests).
    int LoadCount(AdFormat format) const { return loadCount_[static_cast<int>(format)]; }
    // Defaults, nothing loaded, nothing showing, no callbacks.
    void Reset();

  private:
    enum class UnitState : uint8_t { None, Loading, Ready };
    struct Unit {
        AdFormat format;
        UnitState state = UnitState::None;
        std::string creative;
    };

    AdMediationService() = default;
    AdInfo MakeInfo(AdFormat format, const std::string& unitId, const std::string& placement,
                    const std::string& creative) const;
    // Posts a notification to whatever callbacks the format has when it is delivered.
    void Notify(AdFormat format, std::function<void(const AdCallbacks&)> call);
    // An error when a load cannot even start (or cannot succeed) now; fill drawn otherwise.
    std::optional<AdErrorInfo> LoadError(AdFormat format, const std::string& unitId);
    void LoadView(const std::string& unitId);
    void PayViewImpression(const std::string& unitId);
    void OnAdEnded(uint64_t token);
    void CloseShowing();
    bool Headless() const;

    Settings settings_;
    std::function<void()> onInitialized_;
    std::string sdkKey_;
    bool verbose_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    std::array<AdCallbacks, 5> callbacks_;
    std::map<std::string, Unit> units_;
    std::map<std::string, AdView> views_;
    std::optional<FullScreenAd> showing_;
    uint64_t showToken_ = 0;
    uint64_t creativeSeq_ = 0;
    uint64_t epoch_ = 0;  // bumped by Reset so that stale deliveries do nothing
    std::array<int, 5> loadCount_{};
};

}  // namespace platform
