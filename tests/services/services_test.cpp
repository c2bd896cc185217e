#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_dispatcher.h"
#include "platform/services/service_settings.h"
#include "platform/services/service_stand_ins.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Expects one JSON value on each line. An incomplete line makes parse throw, which fails the test,
// while a file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

class ServicesTest : public ::testing::Test {
  protected:
    // The driver works on the engine, so engine_ has to be declared, and thereby built, before
    // driver_. Options is static because it is called before any member exists.
    ServicesTest() : engine_(Options()), driver_(engine_) {
        ServiceStandIns::ResetForTests();
        // The seed and the test's name go into the path, so that different tests run side by side
        // do not write into the same directory.
        dir_ = fs::temp_directory_path() /
               ("bp_services_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off may have left files here, and the services append to their logs, so
        // old lines would spoil the counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Application::SetPersistentDataPath(dir_.string());
        Application::ForceOffline(false);
    }
    // The engine still exists while this body runs, as members are destroyed after it. The time
    // scale is global and one test sets it to 0, so it is put back here for all of them.
    ~ServicesTest() override {
        ServiceStandIns::ResetForTests();
        Application::SetPersistentDataPath("");
        Time::SetTimeScale(1);
        fs::remove_all(dir_);
    }
    static EngineOptions Options() {
        EngineOptions o;
        o.logEcho = false;
        return o;
    }
    Engine engine_;
    TestDriver driver_;
    fs::path dir_;
};

TEST_F(ServicesTest, DispatcherDeliversOnALaterFrameAfterRealTimeEvenAtTimeScaleZero) {
    // Game time stands still from here on, so the half-second delivery below can only be driven by
    // real time.
    Time::SetTimeScale(0);
    std::vector<int64_t> frames;
    ServiceDispatcher::Get().Post(0, [&] { frames.push_back(Time::frameCount()); });
    ServiceDispatcher::Get().Post(0.5f, [&] { frames.push_back(Time::frameCount()); });
    EXPECT_TRUE(frames.empty());  // never in the posting frame
    driver_.Step();
    ASSERT_EQ(frames.size(), 1u);
    // A delay of 0 still waits for the next frame: posted in frame 0, delivered in frame 1.
    EXPECT_EQ(frames[0], 1);
    driver_.StepSeconds(0.5f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_GE(Time::realtimeSinceStartup(), 0.5);
}

TEST_F(ServicesTest, SettingsTakeTheFileThenTheEnvironmentAndReportBadFields) {
    const fs::path file = dir_ / "ads_settings.json";
    // One valid number, one text where a number belongs and one valid flag. The stream is a
    // temporary, so the file is closed and complete at the end of this statement, before Load
    // reads it.
    std::ofstream(file) << R"({"fill_rate": 0.5, "load_latency": "soon", "auto_close": false})";
    // A variable's name is the prefix given to Load followed by the field's name in capitals, here
    // ad_length.
    setenv("BREACHPOINT_TEST_AD_LENGTH", "2.5", 1);
    setenv("BREACHPOINT_TEST_FILL_RATE_REWARDED", "7", 1);
    ServiceSettings s = ServiceSettings::Load(file.string(), "BREACHPOINT_TEST_");
    const AdMediationService::Settings a = AdMediationService::ReadSettings(s);
    // The environment belongs to the whole process, so the variables are removed before any
    // expectation can fail.
    unsetenv("BREACHPOINT_TEST_AD_LENGTH");
    unsetenv("BREACHPOINT_TEST_FILL_RATE_REWARDED");
    // The file's single fill_rate applies to both formats; a field named after a format can
    // override it for that format.
    EXPECT_FLOAT_EQ(a.fillRate[static_cast<int>(AdFormat::Interstitial)], 0.5f);
    EXPECT_FLOAT_EQ(a.fillRate[static_cast<int>(AdFormat::Rewarded)], 0.5f);  // bad env kept out
    // A value of the wrong type leaves the default in place.
    EXPECT_FLOAT_EQ(a.loadLatency, AdMediationService::Settings{}.loadLatency);
    EXPECT_FLOAT_EQ(a.adLength, 2.5f);
    EXPECT_FALSE(a.autoClose);
    // One error for each refused value, the text in the file and the 7 in the environment. Each
    // names its field, and the first also names the file.
    ASSERT_EQ(s.errors().size(), 2u);
    EXPECT_NE(s.errors()[0].find("ads_settings.json: field \"load_latency\""), std::string::npos);
    EXPECT_NE(s.errors()[1].find("fill_rate_rewarded"), std::string::npos);

    std::ofstream(dir_ / "broken.json") << "{ not json";
    ServiceSettings broken = ServiceSettings::Load((dir_ / "broken.json").string(), "");
    // A file that is there but cannot be parsed is an error. One that does not exist is not, as
    // the next case shows: the defaults and the environment are enough.
    EXPECT_EQ(broken.errors().size(), 1u);
    ServiceSettings missing = ServiceSettings::Load((dir_ / "absent.json").string(), "");
    EXPECT_TRUE(missing.errors().empty());
}

TEST_F(ServicesTest, ShippedSettingsLoadAndTheEnvironmentOverridesThem) {
    // Each service reads its variables under a prefix of its own, so these two reach remote config
    // and ads separately.
    setenv("BREACHPOINT_REMOTE_CONFIG_OUTCOME", "throttled", 1);
    setenv("BREACHPOINT_ADS_FILL_RATE", "0.25", 1);
    // BP_ASSETS_DIR is a string literal, which the compiler joins with the one after it.
    const bool ok = ServiceStandIns::Configure(BP_ASSETS_DIR "/data");
    unsetenv("BREACHPOINT_REMOTE_CONFIG_OUTCOME");
    unsetenv("BREACHPOINT_ADS_FILL_RATE");
    EXPECT_TRUE(ok);
    EXPECT_EQ(RemoteConfigService::Get().settings().outcome,
              RemoteConfigService::Outcome::Throttled);
    // The document's path is built on the directory passed to Configure.
    EXPECT_EQ(RemoteConfigService::Get().settings().documentPath,
              BP_ASSETS_DIR "/data/remote_config_service.json");
    EXPECT_TRUE(fs::exists(RemoteConfigService::Get().settings().documentPath));
    EXPECT_FLOAT_EQ(AdMediationService::Get().settings().fillRate[0], 0.25f);
    EXPECT_EQ(AnalyticsService::Get().settings().dependencyStatus, DependencyStatus::Available);
}

// Records every notification of the full-screen formats, in order.
struct AdLog {
    std::vector<std::string> lines;
    // The service keeps these callbacks and they point back to this log, so the log must not move
    // while notifications can still arrive. The format's name is captured by copy because it is a
    // local of this call.
    void Listen(AdFormat f) {
        const std::string n = AdFormatName(f);
        AdCallbacks c;
        c.onLoaded = [this, n](const std::string&, const AdInfo&) {
            lines.push_back(n + " loaded");
        };
        c.onLoadFailed = [this, n](const std::string&, const AdErrorInfo& e) {
            // The code becomes part of the line, so tests can compare whole lines such as "INTER
            // load failed 204".
            lines.push_back(n + " load failed " + std::to_string(e.code));
        };
        c.onDisplayed = [this, n](const std::string&, const AdInfo& i) {
            lines.push_back(n + " displayed " + i.placement);
        };
        c.onDisplayFailed = [this, n](const std::string&, const AdErrorInfo& e, const AdInfo&) {
            lines.push_back(n + " display failed " + std::to_string(e.code));
        };
        c.onHidden = [this, n](const std::string&, const AdInfo&) {
            lines.push_back(n + " hidden");
        };
        c.onRevenuePaid = [this, n](const std::string&, const AdInfo& i) {
            lines.push_back(n + " revenue " + i.networkName);
        };
        c.onReceivedReward = [this, n](const std::string&, const AdReward&, const AdInfo&) {
            lines.push_back(n + " reward");
        };
        AdMediationService::Get().SetCallbacks(f, c);
    }
};

// Starts each test with the ad service initialised and both full-screen formats being logged.
class AdStandInTest : public ServicesTest {
  protected:
    AdStandInTest() {
        AdMediationService& ads = AdMediationService::Get();
        // The steps in the tests are measured against these two values: 0.2 s covers a load and
        // 1.1 s covers a whole ad. A test that needs another length changes it before it shows the
        // ad.
        ads.settings().loadLatency = 0.1f;
        ads.settings().adLength = 1.f;
        ads.SetSdkKey("local-key");
        // The key and the callback have to be in place before Initialize. The callback arrives on
        // a later frame, so the constructor steps until it has come.
        ads.SetSdkInitializedCallback([this] { initialised_ = true; });
        log_.Listen(AdFormat::Interstitial);
        log_.Listen(AdFormat::Rewarded);
        ads.Initialize();
        driver_.StepUntil([this] { return initialised_; });
    }
    // Waits for twice the load latency, so the result, loaded or failed, has been delivered on
    // return.
    void LoadAndWait(AdFormat f, const std::string& unit) {
        AdMediationService::Get().LoadAd(f, unit);
        driver_.StepSeconds(0.2f);
    }
    bool initialised_ = false;
    AdLog log_;
};

TEST_F(AdStandInTest, InitialisationNeedsAKey) {
    EXPECT_TRUE(initialised_);
    // Resetting drops the key that the fixture set. The test's own flag stays true from the first
    // start, so the service itself is asked below.
    AdMediationService::Get().Reset();
    AdMediationService::Get().Initialize();
    driver_.StepSeconds(1);
    EXPECT_FALSE(AdMediationService::Get().IsInitialized());
    EXPECT_TRUE(driver_.LogContains("no SDK key"));
}

TEST_F(AdStandInTest, LoadOutcomesFollowFillRateAndNetwork) {
    struct Case {
        const char* name;
        float fill;
        bool offline;
        std::string unit;
        std::string expected;
    } cases[] = {
        {"filled", 1, false, "inter", "INTER loaded"},
        {"no fill", 0, false, "inter", "INTER load failed 204"},
        {"offline", 1, true, "inter", "INTER load failed -1009"},
        {"no unit id", 1, false, "", "INTER load failed -6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 1 belongs to the interstitial. The rates used are just 1 and 0, so the outcome does
        // not hang on chance.
        AdMediationService::Get().settings().fillRate[1] = c.fill;
        Application::ForceOffline(c.offline);
        log_.lines.clear();
        LoadAndWait(AdFormat::Interstitial, c.unit);
        EXPECT_EQ(log_.lines, std::vector<std::string>{c.expected});
        // The ready state has to agree with the notification: true after a load and false after
        // each kind of failure.
        EXPECT_EQ(AdMediationService::Get().IsAdReady(AdFormat::Interstitial, c.unit),
                  c.expected == "INTER loaded");
        // After a fill this plays the ad to its end, 1.1 s against a length of 1 s, so the next
        // case starts with nothing loaded or showing. After a failed load the show fails too, and
        // the line it adds is cleared by the next case.
        AdMediationService::Get().ShowAd(AdFormat::Interstitial, c.unit, "p");  // use it up
        driver_.StepSeconds(1.1f);
    }
    Application::ForceOffline(false);
}

TEST_F(AdStandInTest, ShownInterstitialPaysAndClosesByItselfWhenHeadless) {
    LoadAndWait(AdFormat::Interstitial, "inter");
    log_.lines.clear();
    AdMediationService::Get().ShowAd(AdFormat::Interstitial, "inter", "shop_panel");
    // Showing takes effect within the call: before any step the ad is on screen and no longer
    // counts as ready.
    ASSERT_NE(AdMediationService::Get().ShowingAd(), nullptr);
    EXPECT_FALSE(AdMediationService::Get().IsAdReady(AdFormat::Interstitial, "inter"));
    driver_.StepSeconds(0.5f);
    // Half of the one-second ad has passed; the tolerance allows for time moving in whole frames.
    EXPECT_NEAR(AdMediationService::Get().RemainingSeconds(), 0.5f, 0.05f);
    // Brings the total to 1.1 s, past the ad's length, and the ad ends without PressClose.
    driver_.StepSeconds(0.6f);
    EXPECT_EQ(AdMediationService::Get().ShowingAd(), nullptr);
    // The revenue is reported with the display and not at the close, and an interstitial brings no
    // reward line.
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"INTER displayed shop_panel",
                                                    "INTER revenue LocalNetwork", "INTER hidden"}));
}

TEST_F(AdStandInTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
    AdMediationService& ads = AdMediationService::Get();
    LoadAndWait(AdFormat::Rewarded, "rw");
    ads.ShowAd(AdFormat::Rewarded, "rw", "reward_gold");
    // Closed after 0.3 s of a one-second ad. The 1.5 s stepped afterwards go beyond the full
    // length, to show that no reward arrives late either.
    driver_.StepSeconds(0.3f);
    EXPECT_TRUE(ads.PressClose());
    driver_.StepSeconds(1.5f);
    EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(), "REWARDED reward"), 0);
    EXPECT_EQ(log_.lines.back(), "REWARDED hidden");

    // Watched to the end with the player closing it: the reward comes before the close.
    ads.settings().autoClose = false;
    LoadAndWait(AdFormat::Rewarded, "rw");
    log_.lines.clear();
    ads.ShowAd(AdFormat::Rewarded, "rw", "reward_gold");
    // The ad is complete after 1 s, but without autoClose it stays on screen until the player
    // closes it.
    driver_.StepSeconds(1.5f);
    ASSERT_NE(ads.ShowingAd(), nullptr);
    EXPECT_TRUE(ads.ShowingAd()->completed);
    ads.PressClose();
    // The close is reported on the frame after the press.
    driver_.Step();
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"REWARDED displayed reward_gold",
                                                    "REWARDED revenue LocalNetwork",
                                                    "REWARDED reward", "REWARDED hidden"}));
}

TEST_F(AdStandInTest, OverlayCountsDownAndItsCloseButtonEndsTheAd) {
    AdMediationService& ads = AdMediationService::Get();
    ads.settings().adLength = 3;
    LoadAndWait(AdFormat::Rewarded, "rw");
    ads.ShowAd(AdFormat::Rewarded, "rw", "revive_lose_Main");
    driver_.StepSeconds(0.5f);
    GameObject* panel = driver_.Find("AdOverlay/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    auto* countdown = driver_.Find("AdOverlay/Panel/Countdown")->GetComponent<Text>();
    // The countdown rounds up: after 0.5 s of a 3 s ad 2.5 s are left, shown as 3.
    EXPECT_EQ(countdown->text, "Reward in 3 s");
    EXPECT_TRUE(driver_.PressButton("AdOverlay/Panel/Close"));
    driver_.Step(2);
    EXPECT_FALSE(panel->activeSelf());
    // The button acts like PressClose: an ad closed with time left is hidden and pays no reward.
    EXPECT_EQ(log_.lines.back(), "REWARDED hidden");
    EXPECT_EQ(std::count(log_.lines.begin(), log_.lines.end(), "REWARDED reward"), 0);
    EXPECT_FALSE(driver_.PressButton("AdOverlay/Panel/Close"));  // nothing to close
}

TEST_F(AdStandInTest, ShowFailuresAreReportedAsDisplayFailures) {
    AdMediationService& ads = AdMediationService::Get();
    // Showing an ad that is not there is reported through onDisplayFailed one frame later, and not
    // by the call itself.
    ads.ShowAd(AdFormat::Interstitial, "inter", "x");  // never loaded
    driver_.Step();
    EXPECT_EQ(log_.lines.back(), "INTER display failed -24");

    // At a rate of 1 the display fails although the load went through, so this failure has a
    // different code from the one above.
    ads.settings().displayFailureRate = 1;
    LoadAndWait(AdFormat::Interstitial, "inter");
    ads.ShowAd(AdFormat::Interstitial, "inter", "x");
    driver_.Step();
    EXPECT_EQ(log_.lines.back(), "INTER display failed -4205");
    EXPECT_EQ(ads.ShowingAd(), nullptr);
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Interstitial, "inter"));  // the failed ad is spent
}

TEST_F(AdStandInTest, BannerPaysItsImpressionOnceLoadedAndVisible) {
    AdMediationService& ads = AdMediationService::Get();
    int revenue = 0;
    // The callback writes to a local by reference, which holds because notifications arrive only
    // while this test steps the driver.
    AdCallbacks c;
    c.onRevenuePaid = [&](const std::string&, const AdInfo& i) {
        EXPECT_EQ(i.format, "BANNER");
        ++revenue;
    };
    ads.SetCallbacks(AdFormat::Banner, c);
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    ads.SetBannerExtraParameter("banner", "adaptive_banner", "true");
    // Shown before it has loaded, so the impression has to wait until both are true. Creating the
    // banner starts the load; no LoadAd is needed.
    ads.ShowBanner("banner");
    driver_.StepSeconds(0.3f);
    // Hiding and showing a loaded banner again must not pay a second impression, so the count
    // below stays at 1.
    ads.HideBanner("banner");
    ads.ShowBanner("banner");
    driver_.Step();
    const AdView* v = ads.View("banner");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->loaded && v->visible);
    EXPECT_EQ(v->extraParameters.at("adaptive_banner"), "true");
    EXPECT_EQ(revenue, 1);
    GameObject* drawn = driver_.Find("AdOverlay/Views/banner");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->activeSelf());
    // The drawn object follows the banner's state on the next frame. It is switched off and not
    // destroyed, so the pointer can still be used.
    ads.HideBanner("banner");
    driver_.Step();
    EXPECT_FALSE(drawn->activeSelf());
}

TEST_F(ServicesTest, AnalyticsChecksDependenciesLaterAndAppendsOrderedJsonLines) {
    AnalyticsService& a = AnalyticsService::Get();
    a.settings().dependencyStatus = DependencyStatus::UnavailableMissing;
    // Empty until the callback runs, which tells no answer yet apart from every possible status.
    std::optional<DependencyStatus> status;
    a.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    driver_.StepSeconds(0.3f);
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);

    a.LogEvent("open");
    a.LogEvent("play_level", "level", int64_t{3});
    a.LogEvent("custom_ad_impression",
               {{"ad_platform", std::string("AppLovin")}, {"value", 0.25}, {"n", int64_t{2}}});
    a.SetUserProperty("is_developer", "false");
    // Read without stepping a frame: a record is in the file by the time the call that logs it
    // returns.
    const auto lines = ReadLines((dir_ / "analytics.jsonl").string());
    // Three events and one user property share the file, in the order of the calls.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "open");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"][0]["value"], 3);
    // Parameters are written as a list of name and value pairs, which keeps the order they were
    // given in. Their types survive too: 0.25 stays a float and 2 an integer.
    const auto& p = lines[2]["params"];
    EXPECT_EQ(p[0]["name"], "ad_platform");
    EXPECT_TRUE(p[1]["value"].is_number_float());
    EXPECT_TRUE(p[2]["value"].is_number_integer());
    EXPECT_EQ(lines[3]["user_property"], "is_developer");
    EXPECT_EQ(lines[3]["value"], "false");
}

TEST_F(ServicesTest, AttributionAppendsRevenueRecords) {
    // The fields are filled by position, so their order in the struct matters; the placement comes
    // last.
    AttributionService::Get().TrackAdRevenue({"AppLovin", "USD", 0.5, "unit", "net", "shop"});
    const auto lines = ReadLines((dir_ / "attribution.jsonl").string());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["platform"], "AppLovin");
    EXPECT_EQ(lines[0]["currency"], "USD");
    EXPECT_DOUBLE_EQ(lines[0]["revenue"].get<double>(), 0.5);
    EXPECT_EQ(lines[0]["placement"], "shop");
}

TEST_F(ServicesTest, ARecordAfterATornLastLineStartsALineOfItsOwn) {
    // What a full disk or a kill in the middle of an append leaves behind.
    std::ofstream(dir_ / "attribution.jsonl", std::ios::binary)
        << R"({"platform":"AppLovin","currency":"USD"})"
        << "\n"
        << R"({"platform":"App)";
    AttributionService::Get().TrackAdRevenue({"AppLovin", "USD", 0.5, "unit", "net", "shop"});
    // Read as plain text, because ReadLines would throw on the torn line.
    std::ifstream in(dir_ / "attribution.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The whole line, the torn one left as it was, and the new record. Without a line break in
    // front of it the new record would be glued to the torn one, and neither could be parsed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"platform":"App)");
    EXPECT_EQ(nlohmann::json::parse(lines[2])["placement"], "shop");
}

TEST_F(ServicesTest, RemoteConfigFetchOutcomes) {
    std::ofstream(dir_ / "service.json")
        << R"({"parameters": {"inter_capping": 45, "flag": true}})";
    using O = RemoteConfigService::Outcome;
    // Each row pairs an outcome with what the caller sees. In the pending row the task completes
    // although the fetch status is still Pending, so a completed task alone does not mean that new
    // values have come.
    struct Case {
        const char* name;
        O outcome;
        TaskOutcome task;
        LastFetchStatus status;
        std::string capping;  // after activation
    } cases[] = {
        {"success", O::Success, TaskOutcome::Completed, LastFetchStatus::Success, "45"},
        {"error", O::Error, TaskOutcome::Faulted, LastFetchStatus::Failure, "30"},
        {"throttled", O::Throttled, TaskOutcome::Faulted, LastFetchStatus::Failure, "30"},
        {"pending", O::Pending, TaskOutcome::Completed, LastFetchStatus::Pending, "30"},
        {"cancelled", O::Cancelled, TaskOutcome::Canceled, LastFetchStatus::Pending, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigService& rc = RemoteConfigService::Get();
        // Clears the values, the fetch state and the throttling of the previous case, which would
        // otherwise decide this one.
        rc.Reset();
        rc.settings().documentPath = (dir_ / "service.json").string();
        rc.settings().outcome = c.outcome;
        // The default of 30 differs from the document's 45, so the value read later shows where it
        // came from. The document has no "other", so that one stays a default even after a
        // successful fetch.
        rc.SetDefaultsAsync({{"inter_capping", "30"}, {"other", "x"}}, nullptr);
        std::optional<TaskOutcome> task;
        rc.FetchAsync(0, [&](TaskOutcome t) { task = t; });
        driver_.StepSeconds(0.6f);
        ASSERT_TRUE(task);
        EXPECT_EQ(*task, c.task);
        EXPECT_EQ(rc.Info().lastFetchStatus, c.status);
        if (c.outcome == O::Throttled) {
            EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
            EXPECT_GT(rc.Info().throttledEndTime, std::chrono::system_clock::now());
        }
        // Activated in every case, including the failed ones, where there is nothing new and the
        // default has to stay.
        rc.ActivateAsync(nullptr);
        driver_.Step(3);
        // The document holds the number 45, which is read back here as text.
        EXPECT_EQ(rc.GetValue("inter_capping").StringValue(), c.capping);
        EXPECT_EQ(rc.GetValue("other").source, ValueSource::DefaultValue);
    }
    // A fetch younger than the cache lifetime is reused without asking the service.
    RemoteConfigService& cached = RemoteConfigService::Get();
    cached.settings().outcome = O::Success;
    // A lifetime of 0 accepts no cached result and forces a real fetch.
    cached.FetchAsync(0, nullptr);
    driver_.StepSeconds(0.6f);
    // If the service were asked again it would now fail, so a completed task proves that the
    // result from 0.6 s earlier, well within 3600 s, was reused.
    cached.settings().outcome = O::Error;
    std::optional<TaskOutcome> reused;
    cached.FetchAsync(3600, [&](TaskOutcome t) { reused = t; });
    driver_.StepSeconds(0.6f);
    EXPECT_EQ(reused, TaskOutcome::Completed);
    EXPECT_EQ(cached.Info().lastFetchStatus, LastFetchStatus::Success);

    // While throttled, the next fetch is refused even if the service would answer.
    RemoteConfigService& rc = RemoteConfigService::Get();
    rc.settings().outcome = O::Throttled;
    rc.FetchAsync(0, nullptr);
    driver_.StepSeconds(0.6f);
    rc.settings().outcome = O::Success;
    std::optional<TaskOutcome> task;
    // The lifetime is 0 again, so the cache cannot answer, and the outcome is already back to
    // Success. Only the throttling still in force can make this fetch fail.
    rc.FetchAsync(0, [&](TaskOutcome t) { task = t; });
    driver_.StepSeconds(0.6f);
    EXPECT_EQ(task, TaskOutcome::Faulted);
}

TEST_F(ServicesTest, RemoteConfigMissingDocumentFailsTheFetchWithAnError) {
    RemoteConfigService& rc = RemoteConfigService::Get();
    rc.settings().documentPath = (dir_ / "nowhere.json").string();
    std::optional<TaskOutcome> task;
    rc.FetchAsync(0, [&](TaskOutcome t) { task = t; });
    driver_.StepSeconds(0.6f);
    EXPECT_EQ(task, TaskOutcome::Faulted);
    // The reason is the general error and not throttling, and the log names the file that could
    // not be found.
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_TRUE(driver_.LogContains("nowhere.json"));
}

TEST(ConfigValueTest, TypedReads) {
    // A number must fill the whole text: spaces around it are accepted, but "4x" gives 0 and not
    // 4. 9000000000 does not fit in 32 bits and has to come through intact. For flags "1" and
    // "true" in any case are true, while another number such as 42 is not.
    struct Case {
        std::string text;
        int64_t asLong;
        bool asBool;
    } cases[] = {{"42", 42, false}, {" -7 ", -7, false}, {"9000000000", 9000000000, false},
                 {"4x", 0, false},  {"", 0, false},      {" TRUE ", 0, true},
                 {"1", 1, true},    {"off", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue v{c.text};
        // Text that cannot be read as a number gives 0 and does not throw, so a bad value cannot
        // be told from a real 0 here.
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(v.BooleanValue(), c.asBool);
    }
}

}  // namespace
