/*
 * Checks that tracking calls pass through the manager to its trackers and reach the analytics
 * service with the right names, values and types. The tests build a manager with a chosen list of
 * tracker types, step the engine until its dependency check has finished, make static tracking
 * calls and read the records that the service kept. The tracker list, the consent flag, the
 * service state and the log switch are shared by the whole process. The fixture therefore resets
 * them around each test, and order matters: calls made before the manager is ready leave no
 * record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/test_driver.h"
#include "platform/services/analytics_service.h"
#include "platform/services/service_stand_ins.h"
#include "tracking/firebase_tracker.h"
#include "tracking/tracking_manager.h"

namespace {

using namespace Korvex::Tracking;
using platform::AnalyticsRecord;
using platform::AnalyticsService;

// A function rather than statements in the constructor body, because engine_ needs its options in
// the initializer list.
platform::EngineOptions Quiet() {
    platform::EngineOptions o;
    o.logEcho = false;
    return o;
}

class TrackingTest : public ::testing::Test {
  protected:
    TrackingTest() : engine_(Quiet()), driver_(engine_) {
        platform::ServiceStandIns::ResetForTests();
        TrackingManager::trackers.clear();
        TrackingManager::CanCollectUserData = true;
    }
    // The body runs before the members are destroyed, so the trackers go while the engine still
    // exists. The log is turned back on for whatever test runs next.
    ~TrackingTest() override {
        platform::Log::SetEnabled(true);
        TrackingManager::trackers.clear();
        TrackingManager::CanCollectUserData = true;
        platform::ServiceStandIns::ResetForTests();
    }
    // The build bracket holds back the component's initialisation until EndBuild, so it sees the
    // trackerTypes assigned after AddComponent. Without it the manager would start from its
    // default list.
    TrackingManager* Make(std::vector<TrackerType> types) {
        engine_.BeginBuild(engine_.ActiveSceneHandle());
        auto* m = platform::GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
        m->trackerTypes = std::move(types);
        engine_.EndBuild();
        platform::Log::SetEnabled(true);  // Init turns the log off; the tests read it
        return m;
    }
    TrackingManager* MakeReady() {
        TrackingManager* m = Make({TrackerType::Firebase});
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(driver_.StepUntil([m] { return m->firebase_init; }));
        return m;
    }
    static const std::vector<AnalyticsRecord>& Records() {
        return AnalyticsService::Get().Records();
    }
    platform::Engine engine_;
    platform::TestDriver driver_;
};

TEST_F(TrackingTest, CallsBeforeThePlatformIsReadyAreDroppedNotQueued) {
    TrackingManager* m = Make({TrackerType::Firebase, TrackerType::ByteBrew});
    ASSERT_EQ(TrackingManager::trackers.size(), 1u);  // ByteBrew has no tracker
    TrackingManager::TrackEvent("early");
    TrackingManager::TrackScreen("early_screen");
    ASSERT_TRUE(driver_.StepUntil([m] { return m->firebase_init; }));
    // The cast is unchecked and relies on the size test above: the one tracker present is the
    // Firebase one.
    EXPECT_TRUE(static_cast<FirebaseTracker&>(*TrackingManager::trackers[0]).isAvailable);
    TrackingManager::TrackEvent("late");
    // A count of 1 shows that neither the early event nor the early screen was replayed once the
    // platform became ready.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].event, "late");
}

TEST_F(TrackingTest, InitTurnsTheEngineLogOff) {
    // Builds the manager by hand, since Make turns the log on again and would hide what is tested.
    engine_.BeginBuild(engine_.ActiveSceneHandle());
    platform::GameObject::Create("TrackingManager")->AddComponent<TrackingManager>();
    engine_.EndBuild();
    EXPECT_FALSE(platform::Log::IsEnabled());
}

TEST_F(TrackingTest, AFailedDependencyCheckLeavesTrackingOff) {
    // Must be set before the manager is built, so that its dependency check meets this answer.
    AnalyticsService::Get().settings().dependencyStatus =
        platform::DependencyStatus::UnavailableUpdateRequired;
    TrackingManager* m = Make({TrackerType::Firebase});
    // Waiting for a flag cannot show that it stays off, so a fixed second gives the check time to
    // answer.
    driver_.StepSeconds(1);
    EXPECT_FALSE(m->firebase_init);
    EXPECT_TRUE(driver_.LogContains("UnavailableUpdateRequired"));
    TrackingManager::TrackEvent("lost");
    EXPECT_TRUE(Records().empty());
}

TEST_F(TrackingTest, ConsentGateDropsEventsButNotScreenViews) {
    MakeReady();
    // Called after the tracker exists, so the change has to be passed on to it, as the next line
    // checks.
    TrackingManager::SetEnableUserDataCollected(false);
    EXPECT_FALSE(static_cast<FirebaseTracker&>(*TrackingManager::trackers[0]).canCollectData);
    TrackingManager::TrackEvent("win", "Main", "3");
    TrackingManager::TrackUserProperty("is_developer", "false");
    TrackingManager::TrackLevelStart(1);
    TrackingManager::TrackScreen("MainMenu");
    // The event, the user property and the level start are dropped; the screen view is the one
    // record left.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].event, AnalyticsService::kEventScreenView);
    ASSERT_EQ(Records()[0].parameters.size(), 1u);
    EXPECT_EQ(Records()[0].parameters[0].name, AnalyticsService::kParameterScreenName);
    // std::get throws if the value is not held as text, so this checks the type as well.
    EXPECT_EQ(std::get<std::string>(Records()[0].parameters[0].value), "MainMenu");
}

// Each overload, and the level calls, as they reach the SDK: names in argument order, texts
// as text, int as integer, float as floating.
TEST_F(TrackingTest, OverloadsBuildTheirParametersInOrderWithTheirTypes) {
    MakeReady();
    using V = std::variant<std::string, int64_t, double>;
    // The level calls send the level as text but the play time as an integer:
    // TrackLevelCompleted(3, 95) becomes "3" and 95. The float case uses 0.5, which widens to
    // double exactly and can be compared without a tolerance.
    struct Case {
        std::function<void()> call;
        std::string event;
        std::vector<std::pair<std::string, V>> params;
    } cases[] = {
        {[] { TrackingManager::TrackEvent("a"); }, "a", {}},
        {[] { TrackingManager::TrackEvent("b", "p", "v"); }, "b", {{"p", "v"}}},
        {[] { TrackingManager::TrackEvent("c", "p", 7); }, "c", {{"p", int64_t{7}}}},
        {[] { TrackingManager::TrackEvent("d", "p", "v", "q", "w"); },
         "d",
         {{"p", "v"}, {"q", "w"}}},
        {[] { TrackingManager::TrackEvent("e", "p", "v", "q", 2); },
         "e",
         {{"p", "v"}, {"q", int64_t{2}}}},
        {[] { TrackingManager::TrackEvent("f", "p", 1, "q", 2); },
         "f",
         {{"p", int64_t{1}}, {"q", int64_t{2}}}},
        {[] { TrackingManager::TrackEvent("g", "p", "v", "q", 0.5f); },
         "g",
         {{"p", "v"}, {"q", 0.5}}},
        {[] { TrackingManager::TrackEvent("h", "p", "v", "q", "w", "r", "x"); },
         "h",
         {{"p", "v"}, {"q", "w"}, {"r", "x"}}},
        {[] { TrackingManager::TrackEvent("i", "p", "v", "q", "w", "r", 9); },
         "i",
         {{"p", "v"}, {"q", "w"}, {"r", int64_t{9}}}},
        {[] { TrackingManager::TrackEvent("j", std::vector<Parameter>{}); }, "j", {}},
        {[] { TrackingManager::TrackLevelStart(4); }, "play_level", {{"level", "4"}}},
        {[] { TrackingManager::TrackLevelCompleted(3, 95); },
         "finish_level",
         {{"level", "3"}, {"play_time", int64_t{95}}}},
        {[] { TrackingManager::TrackLevelFail(2, 10); },
         "fail_level",
         {{"level", "2"}, {"play_time", int64_t{10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Empties the records of the previous case, so that index 0 belongs to this call.
        AnalyticsService::Get().Reset();
        c.call();
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0].event, c.event);
        // Has to be fatal, because the loop below indexes the recorded parameters by the expected
        // count.
        ASSERT_EQ(Records()[0].parameters.size(), c.params.size());
        for (size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(Records()[0].parameters[i].name, c.params[i].first);
            // Variants are equal when they hold the same alternative and the same value, so an
            // integer sent as a double or as text fails here.
            EXPECT_EQ(Records()[0].parameters[i].value, c.params[i].second);
        }
    }
}

TEST_F(TrackingTest, TemplateComesFromTheDataFile) {
    ASSERT_TRUE(RegisterTemplates(BP_ASSETS_DIR "/data"));
    platform::GameObject* t = platform::Resources::Load("TrackingManager");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetComponent<TrackingManager>()->trackerTypes,
              std::vector<TrackerType>{TrackerType::Firebase});

    // One known and one unknown name: the file must be refused as a whole, and the message gives
    // the zero-based position of the bad entry, 1.
    const auto dir = std::filesystem::temp_directory_path() / "bp_tracking_bad";
    std::filesystem::create_directories(dir);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir / "tracking_manager.json") << R"({"trackerTypes": ["Firebase", "Other"]})";
    EXPECT_FALSE(RegisterTemplates(dir.string()));
    EXPECT_TRUE(driver_.LogContains("tracking_manager.json: field \"trackerTypes[1]\""));
    std::filesystem::remove_all(dir);
}

}  // namespace
