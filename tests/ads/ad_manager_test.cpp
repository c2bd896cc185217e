/*
 * Drives an AdManager through interstitial, rewarded, app-open and banner requests and checks the
 * callbacks, the ad service and the analytics events afterwards. A typical test takes a loaded
 * manager from the fixture, requests an ad, steps the engine until the ad closes and then counts
 * what happened. Two clocks matter: Advance moves the wall clock used for ad pacing, while the
 * driver's steps run loading, playback and reload checks. A shown ad is used up, so tests that
 * need another call CheckLoadAds and wait for the load. The last test checks template data
 * instead.
 */
#include "ads/ads_templates.h"
#include "ads/extension_applovin_module.h"
#include "core/event_manager.h"
#include "platform/engine/resources.h"
#include "tests/ads/ads_fixture.h"

namespace ads_test {
namespace {

// The interval is a strict bound: at exactly 30 seconds the request is refused, and one
// millisecond later it is shown. A refusal still runs the close action, so a caller waiting for it
// can go on.
TEST_F(AdsTest, InterstitialExactlyAtTheIntervalIsRefused) {
    AdManager* m = MakeReady();
    EXPECT_FLOAT_EQ(m->nextInterTime, 30);
    int closed = 0;
    Advance(30);
    m->ShowInterstitialAds("shop_panel", false, [&] { ++closed; });
    EXPECT_EQ(closed, 1);  // refused: closed at once
    EXPECT_EQ(AdMediationService::Get().ShowingAd(), nullptr);
    EXPECT_EQ(Count("AdsInter_PassedLogic"), 0u);  // the module was never asked

    Advance(0.001);
    m->ShowInterstitialAds("shop_panel", false, [&] { ++closed; });
    EXPECT_EQ(closed, 1);  // shown: the close action waits for the ad
    ASSERT_NE(AdMediationService::Get().ShowingAd(), nullptr);
    WatchToTheEnd();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(m->isInterOrRewardShowing);
}

// The clock is not advanced, so the 30-second interval would refuse these requests; passing true
// lifts that test, while shouldShowInter and the fake switch still decide. The enabled case comes
// first and uses the interstitial that MakeReady loaded.
TEST_F(AdsTest, IgnoreIntervalBypassesOnlyTheTimeTest) {
    AdManager* m = MakeReady();
    struct Case {
        const char* name;
        bool shouldShowInter, fake, shown;
    } cases[] = {
        {"enabled", true, false, true},
        {"switched off", false, false, false},
        {"fake", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->adsConfig.shouldShowInter = c.shouldShowInter;
        m->isFakeInter = c.fake;
        int closed = 0;
        m->ShowInterstitialAds("setting_panel", true, [&] { ++closed; });
        EXPECT_EQ(AdMediationService::Get().ShowingAd() != nullptr, c.shown);
        EXPECT_EQ(closed, c.shown ? 0 : 1);
        if (c.shown) WatchToTheEnd();
    }
}

TEST_F(AdsTest, FakeSwitchesServeWithoutTheModule) {
    AdManager* m = MakeReady();
    // The first argument is the banner switch and stays off; the other three make the full-screen
    // kinds fake.
    m->OnFake(false, true, true, true);
    int inter = 0, reward = 0, skip = 0, open = 0;
    m->ShowInterstitialAds("x", true, [&] { ++inter; });
    EXPECT_TRUE(m->ShowRewardedVideo([&] { ++reward; }, [&] { ++skip; }, "reward_gold"));
    EXPECT_TRUE(m->ShowAppOpenAds("mainmenu_start", [&] { ++open; }));
    EXPECT_EQ(inter + reward + open, 3);
    EXPECT_EQ(skip, 0);
    // The counts are unsigned, so a zero sum means that each of the three is zero.
    EXPECT_EQ(Count("AdsInter_PassedLogic") + Count("AdsReward_PassedLogic") +
                  Count("AdsAOA_PassedLogic"),
              0u);
    EXPECT_EQ(AdMediationService::Get().ShowingAd(), nullptr);
}

TEST_F(AdsTest, EditorRunsFakeEveryKind) {
    platform::Application::SetIsEditor(true);
    AdManager* m = MakeManager();
    EXPECT_TRUE(m->isFakeBanner && m->isFakeInter && m->isFakeOpenApp && m->isFakeReward);
    int reward = 0;
    EXPECT_TRUE(m->ShowRewardedVideo([&] { ++reward; }, nullptr, "Full_Health"));
    EXPECT_EQ(reward, 1);
}

TEST_F(AdsTest, NoRewardedReadyFallsBackToAnInterstitialThatPaysOnClose) {
    // With a fill rate of 0 no rewarded ad loads, and MakeReady would wait for one in vain, so the
    // test waits for the interstitial alone.
    AdMediationService::Get().settings().fillRate[static_cast<int>(AdFormat::Rewarded)] = 0;
    AdManager* m = MakeManager();
    ASSERT_TRUE(driver_.StepUntil([m] { return m->IsInterstitalAdsLoaded(); }));
    ASSERT_FALSE(m->IsRewardAdsLoaded());
    int reward = 0, skip = 0;
    // Inside the interstitial interval: the fallback does not look at it.
    EXPECT_TRUE(m->ShowRewardedVideo([&] { ++reward; }, [&] { ++skip; }, "revive_lose_Main"));
    EXPECT_EQ(reward, 0);
    WatchToTheEnd();
    EXPECT_EQ(reward, 1);
    EXPECT_EQ(skip, 0);
    // Paying through the fallback leaves the pacing at the normal 30 seconds instead of the 60
    // that follow a real rewarded video.
    EXPECT_FLOAT_EQ(m->nextInterTime, 30);

    // Nothing ready at all: the skip action at once.
    EXPECT_FALSE(m->ShowRewardedVideo([&] { ++reward; }, [&] { ++skip; }, "revive_lose_Main"));
    EXPECT_EQ(skip, 1);
}

TEST_F(AdsTest, RewardedPaysOnlyWhenWatchedAndThenDelaysTheNextInterstitial) {
    AdManager* m = MakeReady();
    int reward = 0, skip = 0;
    // Closed before the end: skip action, no pacing change.
    EXPECT_TRUE(m->ShowRewardedVideo([&] { ++reward; }, [&] { ++skip; }, "reward_gold"));
    EXPECT_TRUE(m->isInterOrRewardShowing);
    // The fixture's ads last 1 second, so closing after 0.3 counts as not watched.
    driver_.StepSeconds(0.3f);
    AdMediationService::Get().PressClose();
    driver_.Step(2);
    EXPECT_EQ(reward, 0);
    EXPECT_EQ(skip, 1);
    EXPECT_EQ(Count("AdsReward_Skip"), 1u);
    EXPECT_EQ(Placement("AdsReward_Skip"),
              (std::pair<std::string, std::string>{"reward_gold", "reward_gold"}));
    EXPECT_FALSE(m->isInterOrRewardShowing);
    EXPECT_FLOAT_EQ(m->nextInterTime, 30);

    // Watched to the end: reward, and the next interstitial waits interAfterRewardTime.
    m->_adsModule->CheckLoadAds();
    ASSERT_TRUE(driver_.StepUntil([m] { return m->IsRewardAdsLoaded(); }));
    // Moves well past the 30-second interval, so the refusal below can only come from the reward.
    // The wait runs from the reward: 59 seconds after it is too early, although 159 have passed
    // since the start, and 61 is enough.
    Advance(100);
    EXPECT_TRUE(m->ShowRewardedVideo([&] { ++reward; }, [&] { ++skip; }, "Buy_nade"));
    WatchToTheEnd();
    EXPECT_EQ(reward, 1);
    EXPECT_EQ(skip, 1);
    EXPECT_EQ(Count("AdsReward_ReceivedReward"), 1u);
    EXPECT_FLOAT_EQ(m->nextInterTime, 60);
    Advance(59);
    EXPECT_FALSE(m->CanInterstitalAdsShow());
    Advance(2);
    EXPECT_TRUE(m->CanInterstitalAdsShow());
}

TEST_F(AdsTest, ReturnToForegroundShowsAppOpenOnlyAfterTheFirstAndWithSpacing) {
    AdManager* m = MakeReady();
    // Leaves the app, returns, and reports whether an ad came up. It then plays that ad out and
    // reloads, so the next call is not refused merely for lack of a loaded ad.
    const auto resume = [&] {
        driver_.SendPause(true);
        driver_.SendPause(false);
        const bool shown = AdMediationService::Get().ShowingAd() != nullptr;
        if (shown) WatchToTheEnd();
        m->_adsModule->CheckLoadAds();
        driver_.StepUntil([m] { return m->IsAppOpenAdsLoaded(); });
        return shown;
    };
    EXPECT_FALSE(resume());  // the flag starts set: the first resume only clears it
    EXPECT_FALSE(m->isInterOrRewardShowing);
    EXPECT_TRUE(resume());
    EXPECT_EQ(Placement("AdsAOA_Closed").first, "none");
    // The wall clock has not moved since the last app-open ad, so the spacing counts from here: 29
    // seconds is below the 30 of appOpenAdsInterval, and 31 is above it.
    Advance(29);
    EXPECT_FALSE(resume());
    Advance(2);
    EXPECT_TRUE(resume());

    // Back from an interstitial: the pause was the ad's own.
    Advance(100);
    // The 100 seconds just added satisfy the app-open spacing, so it is the flag set by this
    // interstitial that holds the app-open ad back. The return clears the flag while the
    // interstitial is still on screen.
    m->ShowInterstitialAds("onhome_pause_panel", true, nullptr);
    EXPECT_TRUE(m->isInterOrRewardShowing);
    driver_.SendPause(true);
    driver_.SendPause(false);
    EXPECT_FALSE(m->isInterOrRewardShowing);
    EXPECT_EQ(AdMediationService::Get().ShowingAd()->format, AdFormat::Interstitial);
}

TEST_F(AdsTest, AFullScreenAdThatPausesTheAppBringsNoAppOpenOnReturn) {
    AdMediationService::Get().settings().pauseAppWhileShowing = true;
    AdManager* m = MakeReady();
    driver_.SendPause(true);
    driver_.SendPause(false);  // clears the flag the manager starts with
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        Advance(100);
        if (rewarded)
            m->ShowRewardedVideo(nullptr, nullptr, "run_flash");
        else
            m->ShowInterstitialAds("onrestart_pause_panel", true, nullptr);
        // The ad has to be up and the app paused before the two clocks are sampled.
        driver_.Step();
        EXPECT_TRUE(platform::Application::isPaused());
        // The game's clock stands still under the ad; real time runs on.
        const auto gameTime = platform::Time::time();
        const double realTime = platform::Time::realtimeSinceStartup();
        driver_.Step(3);
        EXPECT_EQ(platform::Time::time(), gameTime);
        EXPECT_GT(platform::Time::realtimeSinceStartup(), realTime);
        // The ad that paused the app resumes it, even if the setting changed meanwhile.
        if (rewarded) AdMediationService::Get().settings().pauseAppWhileShowing = false;
        WatchToTheEnd();
        AdMediationService::Get().settings().pauseAppWhileShowing = true;
        EXPECT_FALSE(platform::Application::isPaused());
        EXPECT_GT(platform::Time::time(), gameTime);
        EXPECT_EQ(Count("AdsAOA_CallShow"), 0u);
        EXPECT_FALSE(m->isInterOrRewardShowing);
        m->_adsModule->CheckLoadAds();
        driver_.StepUntil([m] { return m->IsInterstitalAdsLoaded() && m->IsRewardAdsLoaded(); });
    }
}

TEST_F(AdsTest, AppOpenLoadFailureStillSetsUpTheOtherKindsOnce) {
    AdMediationService::Get().settings().fillRate[static_cast<int>(AdFormat::AppOpen)] = 0;
    AdManager* m = MakeManager();
    // Waiting for three failures makes a repeated setup visible: if each failed app-open load set
    // up the other kinds again, their load counts would exceed 1.
    ASSERT_TRUE(driver_.StepUntil(
        [] { return AnalyticsService::Get().EventsNamed("AdsAOA_LoadFailded").size() == 3; }));
    EXPECT_TRUE(m->IsInterstitalAdsLoaded());
    EXPECT_TRUE(m->IsRewardAdsLoaded());
    for (const char* e : {"AdsBanner_CallLoad", "AdsInter_CallLoad", "AdsReward_CallLoad"})
        EXPECT_EQ(Count(e), 1u) << e;
    for (AdFormat f :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::MREC})
        EXPECT_EQ(AdMediationService::Get().LoadCount(f), 1) << platform::AdFormatName(f);
    EXPECT_EQ(Count("AdsAOA_CallLoad"), 3u);  // the reload check retries it
}

TEST_F(AdsTest, ReloadCheckRunsOnRealTimeAtTimeScaleZero) {
    AdManager* m = MakeReady();
    m->ShowInterstitialAds("x", true, nullptr);
    WatchToTheEnd();
    ASSERT_FALSE(m->IsInterstitalAdsLoaded());
    // At scale 0 game time stands still, so a timer running on it would not reach the 5 seconds of
    // checkLoadAdsInterval. The fixture's destructor sets the scale back to 1.
    platform::Time::SetTimeScale(0);
    EXPECT_TRUE(driver_.StepUntil([m] { return m->IsInterstitalAdsLoaded(); }, 60 * 6));
}

TEST_F(AdsTest, BannerSwitches) {
    AdManager* m = MakeReady();
    // "unit-0" is the banner's id from the fixture; a view that does not exist counts as not
    // visible.
    const auto visible = [] {
        const platform::AdView* v = AdMediationService::Get().View("unit-0");
        return v && v->visible;
    };
    EXPECT_EQ(AdMediationService::Get().View("unit-0")->extraParameters.at("adaptive_banner"),
              "true");
    m->isFakeBanner = true;
    m->ShowBanner();
    EXPECT_FALSE(visible());
    m->CheckShowBanner();  // ignores the fake switch
    EXPECT_TRUE(visible());
    // Switching the banner to fake through OnFake also takes down one already on screen, without a
    // ShowBanner call.
    m->OnFake(true, false, false, false);
    EXPECT_FALSE(visible());
    m->isFakeBanner = false;
    m->ShowBanner();
    EXPECT_TRUE(visible());
}

TEST_F(AdsTest, PositionsOnScreen) {
    AdMediationService::Get().settings().safeArea = {1080, 1920};
    AdMediationService::Get().settings().screenDensity = 3;
    // Expected values are in density-independent units: 1080 by 1920 pixels at density 3 give 360
    // by 640. With an MREC of 300 by 250, TopCenter has x = (360 - 300) / 2 = 30 and BottomCenter
    // has y = 640 - 250 = 390. Offsets are divided by the density too, so (30, 60) moves TopCenter
    // from (30, 0) to (40, 20).
    struct Case {
        MRECPos pos;
        float rx, ry;
        glm::vec2 expected;
    } cases[] = {
        {MRECPos::TopCenter, 0, 0, {30, 0}},    {MRECPos::BottomCenter, 0, 0, {30, 390}},
        {MRECPos::CenterRigh, 0, 0, {60, 195}}, {MRECPos::CneterCenterRigh, 0, 0, {120, 195}},
        {MRECPos::TopCenter, 30, 60, {40, 20}},
    };
    for (const Case& c : cases) {
        const glm::vec2 p = ExtensionApplovinModule::GetPositionMREC(c.pos, c.rx, c.ry);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << static_cast<int>(c.pos);
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << static_cast<int>(c.pos);
    }
    // CustomPos falls back to a fixed place that depends on the view type: bottom centre for
    // banners, centred for ad views.
    EXPECT_EQ(ExtensionApplovinModule::GetBannerPosition(BannerPos::CustomPos),
              platform::BannerPosition::BottomCenter);
    EXPECT_EQ(ExtensionApplovinModule::GetBannerPosition(BannerPos::CenterRight),
              platform::BannerPosition::CenterRight);
    EXPECT_EQ(ExtensionApplovinModule::GetAdViewPosition(BannerPos::CustomPos),
              platform::AdViewPosition::Centered);
}

// Keeps a copy of each event, so its fields can be checked after the ad has closed.
struct RevenueListener {
    std::vector<Korvex::Ads::AdsRevPaidEvent> seen;
    void OnRevenue(const Korvex::Ads::AdsRevPaidEvent& e) { seen.push_back(e); }
};

TEST_F(AdsTest, PaidImpressionsRaiseTheRevenueEventAndTheImpressionRecord) {
    auto listener = std::make_shared<RevenueListener>();
    using Korvex::Core::Runtime::EventManager::EventManager;
    const Korvex::Core::Runtime::EventManager::EventDelegate<AdsRevPaidEvent> del(
        listener, &RevenueListener::OnRevenue);
    EventManager::Instance().AddListener(del);
    AdManager* m = MakeReady();
    m->ShowInterstitialAds("win_panel_Main", true, nullptr);
    WatchToTheEnd();
    // Unsubscribed before the first ASSERT, which leaves the test on failure and would skip a
    // later removal.
    EventManager::Instance().RemoveListener(del);
    ASSERT_EQ(listener->seen.size(), 1u);
    EXPECT_EQ(listener->seen[0].adsType, AdsType::Interstitial);
    EXPECT_EQ(listener->seen[0].adUnitId, "unit-1");
    EXPECT_EQ(listener->seen[0].info.Placement, "win_panel_Main");
    EXPECT_DOUBLE_EQ(listener->seen[0].info.Revenue,
                     AdMediationService::Get().settings().revenueUsd);

    const auto records = AnalyticsService::Get().EventsNamed("custom_ad_impression");
    ASSERT_EQ(records.size(), 1u);
    const std::vector<std::string> names = {"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                            "ad_creative", "country",   "value",        "currency"};
    ASSERT_EQ(records[0].parameters.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(records[0].parameters[i].name, names[i]);
    // std::get throws when a parameter holds another type, so each call also checks that the
    // parameter is text; "value", at index 6, is the one tested as a double.
    const auto text = [&](int i) { return std::get<std::string>(records[0].parameters[i].value); };
    EXPECT_EQ(text(0), "AppLovin");
    EXPECT_EQ(text(2), "unit-1");
    EXPECT_EQ(text(3), "INTER");
    EXPECT_EQ(text(5), "US");
    EXPECT_TRUE(std::holds_alternative<double>(records[0].parameters[6].value));
    EXPECT_EQ(text(7), "USD");
}

TEST_F(AdsTest, LoadStartedDuringAnAdResetsItsPlacement) {
    AdManager* m = MakeReady();
    m->ShowInterstitialAds("resume_pause_panel", true, nullptr);
    driver_.Step();
    EXPECT_EQ(Placement("AdsInter_Displayed").first, "resume_pause_panel");
    m->_adsModule->CheckLoadAds();  // the interstitial was used up: a load starts
    WatchToTheEnd();
    // The new load cleared the stored placement while the ad was still up, so the close event
    // reports "none" and not "resume_pause_panel".
    EXPECT_EQ(Placement("AdsInter_Closed"), (std::pair<std::string, std::string>{"none", "none"}));
}

TEST_F(AdsTest, WithoutAModuleRequestsStillEndInTheirCallbacks) {
    // No module is created for this type, so the manager has to end the requests itself: the
    // interstitial and app-open close actions add up to 2, and the rewarded skip action to 1.
    AdManager* m = MakeManager(AdsModuleType::YodoAds);
    EXPECT_FALSE(m->_adsModule);
    int closed = 0, skipped = 0;
    m->ShowInterstitialAds("x", true, [&] { ++closed; });
    EXPECT_FALSE(m->ShowRewardedVideo(
        nullptr, [&] { ++skipped; }, "x"));
    EXPECT_FALSE(m->ShowAppOpenAds("x", [&] { ++closed; }));
    m->ShowBanner();
    // Six seconds exceed the 5-second checkLoadAdsInterval, so a reload check falls due in this
    // time.
    driver_.StepSeconds(6);  // reload checks with nothing to ask
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(driver_.LogContains("<color=cyan>=>applovinModule is null</color>"));
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(AdsTest, TemplateValuesComeFromTheDataFileWithKeysFromTheEnvironment) {
    setenv("BREACHPOINT_ADS_SDK_KEY", "key-from-env", 1);
    setenv("BREACHPOINT_ADS_UNIT_REWARDED", "rewarded-from-env", 1);
    const bool ok = RegisterTemplates(BP_ASSETS_DIR "/data");
    // The variables belong to the whole process, so they are removed before an ASSERT can end the
    // test and leave them set for later ones.
    unsetenv("BREACHPOINT_ADS_SDK_KEY");
    unsetenv("BREACHPOINT_ADS_UNIT_REWARDED");
    ASSERT_TRUE(ok);
    const AdManager* t = platform::Resources::Load("AdManger")->GetComponent<AdManager>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->adsNetworkConfig.adsModule, AdsModuleType::ApplovinMax);
    EXPECT_EQ(t->adsNetworkConfig.extras.at(0), "key-from-env");
    EXPECT_EQ(t->AndroidUnitId.at(AdsType::Rewarded), "rewarded-from-env");
    EXPECT_EQ(t->IosUnitId().at(AdsType::Rewarded), "rewarded-from-env");
    // Still five ids: the environment replaces the rewarded one and adds none.
    EXPECT_EQ(t->AndroidUnitId.size(), 5u);

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before RegisterTemplates reads it. "CenterRight" is not an accepted name here, and the
    // error must point to the file and the field.
    std::ofstream(dir_ / "ad_manager.json") << R"({"adsConfig": {"mrecPos": "CenterRight"}})";
    EXPECT_FALSE(RegisterTemplates(dir_.string()));
    EXPECT_TRUE(driver_.LogContains("ad_manager.json: field \"adsConfig.mrecPos\" must be one of"));
}

}  // namespace
}  // namespace ads_test
