/*
 * Drives the loading stage in a headless engine and checks what holds the gameplay scene back, for
 * how long, and what the game manager does once it is open. The timing tests compare game time, so
 * they depend on stepped frames and not on the speed of the machine. The later tests first run
 * from scene 0 to the gameplay scene, close the start-up ad and then act on the manager or raise
 * an event. Service settings have to be changed before scene 0 loads, because loading is what uses
 * them.
 */
#include <vector>

#include "ads/ad_manager.h"
#include "core/event_manager.h"
#include "flow_fixture.h"
#include "game/flow/loading.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/attribution_service.h"
#include "remote_config/remote_config_manager.h"

namespace {

using Korvex::RemoteConfig::RemoteConfigManager;
using Korvex::RemoteConfig::RemoteFetchStatus;

// Records what the scheduler tells it.
class RecordingProcess : public Korvex::Core::Runtime::Process::Process {
  public:
    // Holds the calls in order, so one comparison catches a missing, repeated or swapped pause.
    std::vector<bool> pauses;
    int updates = 0;
    void Update(float) override { ++updates; }
    void Pause(bool isPause) override { pauses.push_back(isPause); }
    void OnBegin() override {}
    void OnTerminate() override {}
};

// Adds a timed run from scene 0 to the fixture, for tests that need the gameplay scene open or
// measure the wait for it.
class LoadingTest : public flow_test::FlowFixture {
  protected:
    // Steps from scene 0 until the gameplay scene opens; returns the game time it took.
    double SecondsToGameplay(int maxFrames) {
        platform::SceneManager::LoadScene(0);
        driver_.Step();
        LogOn();
        // The clock is read after the first frame, so that frame is not part of the result.
        const double start = platform::Time::time();
        // Waits only for the controller to exist, which is earlier than the started state that
        // Boot waits for. Running out of frames records a failure but still returns the elapsed
        // time, so callers check the number as well.
        EXPECT_TRUE(driver_.StepUntil([] { return game::GameController::Instance() != nullptr; },
                                      maxFrames));
        return platform::Time::time() - start;
    }
};

TEST_F(LoadingTest, TextsChangeEveryHalfSecondInListOrderAndWrapAround) {
    auto* text = platform::GameObject::Create("Text")->AddComponent<platform::Text>();
    auto* loading = platform::GameObject::Create("Loading")->AddComponent<game::Loading>();
    loading->loadingTxt = text;
    loading->loadings = {"A", "B", "C"};
    // The first frame puts up the opening text, which is why the run list below starts with a
    // length of 1.
    driver_.Step();
    // Runs of the same text, with their lengths in frames.
    std::vector<std::pair<std::string, int>> runs{{text->text, 1}};
    // With the first frame this makes 201 samples. A first run of about 61 and four of about 31
    // use up 185 of them, so a sixth run has begun when the loop ends.
    for (int i = 0; i < 200; ++i) {
        driver_.Step();
        if (text->text == runs.back().first)
            ++runs.back().second;
        else
            runs.emplace_back(text->text, 1);
    }
    ASSERT_GE(runs.size(), 5u);
    const std::vector<std::string> expected{"A", "B", "C", "A", "B"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(runs[i].first, expected[i]) << i;
    // "A" stays for two periods (shown at start, then again first in the list).
    EXPECT_NEAR(runs[0].second, 61, 3);
    // The last run is left out because the end of the loop cuts it short.
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i].second, 31, 1) << i;
}

TEST_F(LoadingTest, NoAppOpenAdHoldsTheStartTenSecondsAfterRemoteConfiguration) {
    ASSERT_TRUE(ok_);
    // No ad request is ever filled, so the app-open ad cannot arrive and the start waits out its
    // full limit.
    platform::AdMediationService::Get().settings().fillRate.fill(0.f);
    // A negative value means the fetch has not been seen to finish; the test for it below keeps
    // the first time only.
    double fetchedAt = -1;
    platform::SceneManager::LoadScene(0);
    driver_.Step();
    LogOn();
    ASSERT_TRUE(driver_.StepUntil(
        [&] {
            // The predicate runs on each frame and also takes the time. The manager may not exist
            // in the first frames, hence the null check.
            auto* rc = RemoteConfigManager::Instance();
            if (fetchedAt < 0 && rc && rc->FetchStatus() == RemoteFetchStatus::FetchFinish)
                fetchedAt = platform::Time::time();
            return game::GameController::Instance() != nullptr;
        },
        60 * 20));
    // Fails if the gameplay scene opened without the fetch ever finishing, which would make the
    // difference below meaningless.
    ASSERT_GT(fetchedAt, 0);
    // Measured from the end of the fetch, not from launch: a fetch done at 1.5 s means an opening
    // between 11.25 s and 11.75 s.
    EXPECT_NEAR(platform::Time::time() - fetchedAt, 10.0, 0.25);
}

TEST_F(LoadingTest,
       ARemoteFetchThatNeverEndsStopsHoldingTheStartAfterTenSecondsAndStillAppliesLater) {
    ASSERT_TRUE(ok_);
    // The analytics platform reports ready only after 30 s, so the fetch cannot begin before.
    platform::AnalyticsService::Get().settings().dependencyLatency = 30.f;
    // 25 seconds of frames is less than the 30 second latency, so the scene can only open in time
    // if the loading screen gives up on the fetch.
    const double seconds = SecondsToGameplay(60 * 25);
    EXPECT_GT(seconds, 10.0);
    EXPECT_LT(seconds, 14.0);
    EXPECT_TRUE(driver_.LogContains("remote configuration not finished after 10 s"));
    game::GameManager* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // The service document's value must not be there yet, or finding 40 later would prove nothing.
    EXPECT_NE(gm->gameConfig.inter_capping, 40);

    // More than 10 s have already passed, so 30 s more goes beyond the latency and leaves time for
    // the fetch itself.
    ASSERT_TRUE(driver_.StepUntil(
        [] {
            return RemoteConfigManager::Instance()->FetchStatus() == RemoteFetchStatus::FetchFinish;
        },
        60 * 30));
    driver_.Step(2);
    // The service document's values, not the in-app defaults.
    EXPECT_EQ(gm->gameConfig.inter_capping, 40);
    EXPECT_EQ(gm->gameConfig.inter_after_reward_time, 45);
    ASSERT_NE(Korvex::Ads::AdManager::Instance(), nullptr);
    // The late values reach the ad manager too: its interval equals the inter_capping of 40
    // checked above.
    EXPECT_FLOAT_EQ(Korvex::Ads::AdManager::Instance()->adsConfig.interAdsIntervalTime, 40.f);
}

TEST_F(LoadingTest, PausingSavesTheProfileAndPausesTheSchedulerResumingOnlyResumes) {
    ASSERT_TRUE(ok_);
    ASSERT_GT(SecondsToGameplay(60 * 20), 0.0);
    driver_.StepSeconds(1.f);
    CloseAds();  // a full-screen ad holds the app paused while it shows
    // The pause sent below has to be a real change of state, so the app must be running here.
    ASSERT_FALSE(platform::Application::isPaused());
    game::GameManager* gm = game::GameManager::Instance();
    auto process = std::make_shared<RecordingProcess>();
    // Launched only after the ads are closed, so pauses caused by them are not in its record.
    gm->ProcessManager()->LaunchProcess(process);
    driver_.Step(3);
    EXPECT_EQ(process->updates, 3) << "the manager ticks the scheduler every frame";
    gm->PlayerProfile()->Gold = 77;
    driver_.SendPause(true);
    driver_.Step();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Gold"), 77);
    // Changed in memory only. The stored value staying at 77 after the resume shows that no save
    // took place.
    gm->PlayerProfile()->Gold = 78;
    driver_.SendPause(false);
    driver_.Step();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Gold"), 77) << "resuming saves nothing";
    EXPECT_EQ(process->pauses, (std::vector<bool>{true, false}));
}

TEST_F(LoadingTest, InterstitialsAreAskedForOnlyFromTheStartLevelOn) {
    ASSERT_TRUE(ok_);
    ASSERT_GT(SecondsToGameplay(60 * 20), 0.0);
    driver_.StepSeconds(3.f);
    CloseAds();
    game::GameManager* gm = game::GameManager::Instance();
    auto* ads = Korvex::Ads::AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    // The cases sit on both sides of this limit: 2 is below it, 3 is the first level that asks, 4
    // is past it.
    gm->gameConfig.inter_start_level = 3;
    struct Case {
        int level;
        bool asked;
    } cases[] = {{2, false}, {3, true}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Reset for each case, since an ad shown in one case would otherwise hold back the next.
        ads->nextInterTime = 0;  // the manager's own pacing lets everything through
        ads->lastTimeShowInter = Korvex::Ads::AdManager::DateTime::MinValue();
        // Events pile up over the whole run, so each case compares the count before and after its
        // own call.
        const size_t before =
            platform::AnalyticsService::Get().EventsNamed("AdsInter_PassedLogic").size();
        gm->PlayerProfile()->Level = c.level;
        gm->ShowInterstitialAds("win_panel_Main");
        const size_t after =
            platform::AnalyticsService::Get().EventsNamed("AdsInter_PassedLogic").size();
        EXPECT_EQ(after - before, c.asked ? 1u : 0u);
        CloseAds();
    }
}

TEST_F(LoadingTest, AdRevenueGoesToAttributionInDollarsUnderTheMediationName) {
    ASSERT_TRUE(ok_);
    ASSERT_GT(SecondsToGameplay(60 * 20), 0.0);
    // Ads shown during loading may have left records of their own; clearing them lets the test
    // expect exactly one.
    platform::AttributionService::Get().Reset();
    Korvex::Core::Runtime::EventManager::AdsRevPaidEvent e;
    e.info.Revenue = 0.0125;
    e.info.AdUnitIdentifier = "unit-1";
    e.info.NetworkName = "LocalNetwork";
    e.info.Placement = "win_panel_Main";
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(e);
    // No frame is stepped after the raise, so the record has to be made within that call.
    const auto& records = platform::AttributionService::Get().Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].platform, "AppLovin");
    EXPECT_EQ(records[0].currency, "USD");
    // The amount passes through unscaled: 0.0125 in, 0.0125 out.
    EXPECT_DOUBLE_EQ(records[0].revenue, 0.0125);
    EXPECT_EQ(records[0].adUnit, "unit-1");
    EXPECT_EQ(records[0].network, "LocalNetwork");
    EXPECT_EQ(records[0].placement, "win_panel_Main");
}

}  // namespace
