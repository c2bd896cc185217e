/*
 * Checks the remote-config manager from defaults to fetched values, along with the validation of
 * its parameter list. The fixture writes a service document to a temporary folder and prepares
 * defaults that differ from it, so a test can tell which source a value came from. Make builds the
 * analytics manager and then the config manager, and Finish steps the engine until the fetch
 * status reaches its end. The data tests need no engine and call the parsing and validation
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/test_driver.h"
#include "platform/services/analytics_service.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/service_stand_ins.h"
#include "remote_config/remote_config_manager.h"
#include "remote_config/remote_config_parameters.h"
#include "tracking/tracking_manager.h"

namespace {

using namespace Korvex::RemoteConfig;
using Korvex::Tracking::TrackerType;
using Korvex::Tracking::TrackingManager;
using platform::RemoteConfigService;
namespace fs = std::filesystem;

platform::EngineOptions Quiet() {
    platform::EngineOptions o;
    o.logEcho = false;
    return o;
}

// The last field is the parsed value, which starts empty and is filled in from the default or the
// service.
RemoteConfigEntry Entry(std::string key, RemoteConfigType type, std::string def) {
    return {std::move(key), type, std::move(def), {}};
}

class RemoteConfigTest : public ::testing::Test {
  protected:
    RemoteConfigTest() : engine_(Quiet()), driver_(engine_) {
        platform::ServiceStandIns::ResetForTests();
        TrackingManager::trackers.clear();
        dir_ = fs::temp_directory_path() /
               ("bp_rc_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The name of a parameterised test contains a slash, so the path can be more than one
        // folder deep.
        fs::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the document is complete
        // before a fetch can read it. It leaves out inter_start_level so that one key has to fall
        // back to its default.
        std::ofstream(dir_ / "service.json")
            << R"({"parameters": {"inter_capping": "45", "flag": false}})";
        RemoteConfigService::Get().settings().documentPath = (dir_ / "service.json").string();
        // The stray blanks and capitals are deliberate: parsing has to trim " 42 " to 42 and
        // accept " TRUE ".
        data_.RemoteConfigList = {Entry("inter_capping", RemoteConfigType::INT, " 42 "),
                                  Entry("inter_start_level", RemoteConfigType::INT, "3"),
                                  Entry("flag", RemoteConfigType::BOOL, " TRUE "),
                                  Entry("name", RemoteConfigType::STRING, "  hello ")};
    }
    ~RemoteConfigTest() override {
        platform::Log::SetEnabled(true);
        TrackingManager::trackers.clear();
        platform::ServiceStandIns::ResetForTests();
        fs::remove_all(dir_);
    }
    // The analytics manager, then the remote-config manager, as the loading scene has them.
    RemoteConfigManager* Make(bool fetch) {
        data_.isGetRemoteConfig = fetch;
        // Trackers and config data are filled in before EndBuild, so both components have their
        // settings by the time the build closes.
        engine_.BeginBuild(engine_.ActiveSceneHandle());
        platform::GameObject::Create("TrackingManager")
            ->AddComponent<TrackingManager>()
            ->trackerTypes = {TrackerType::Firebase};
        auto* m = platform::GameObject::Create("RemoteConfigManager")
                      ->AddComponent<RemoteConfigManager>();
        m->remoteConfigData = data_;
        engine_.EndBuild();
        // Tests look for log lines, so logging is switched on whatever the build left it at.
        platform::Log::SetEnabled(true);
        return m;
    }
    // Returns void because ASSERT_TRUE can only be used in a function that returns nothing.
    void Finish(RemoteConfigManager* m) {
        ASSERT_TRUE(
            driver_.StepUntil([m] { return m->FetchStatus() == RemoteFetchStatus::FetchFinish; }));
    }
    platform::Engine engine_;
    platform::TestDriver driver_;
    fs::path dir_;
    RemoteConfigData data_;
};

TEST_F(RemoteConfigTest, WithoutFetchingFinishesAsSoonAsAnalyticsIsReadyWithParsedDefaults) {
    RemoteConfigManager* m = Make(false);
    EXPECT_EQ(m->FetchStatus(), RemoteFetchStatus::NotFetch);
    int frames = 0;
    // Analytics gates the manager: even with nothing to fetch, the status has to stay at NotFetch
    // until firebase_init is set. One more step is then enough to finish.
    while (!TrackingManager::Instance()->firebase_init) {
        EXPECT_EQ(m->FetchStatus(), RemoteFetchStatus::NotFetch);
        driver_.Step();
        ASSERT_LT(++frames, 600);
    }
    driver_.Step();
    EXPECT_EQ(m->FetchStatus(), RemoteFetchStatus::FetchFinish);
    EXPECT_TRUE(m->isFetchSuccess);
    EXPECT_EQ(RemoteConfigService::Get().FetchCount(), 0);
    // 42 is the default; the service document's 45 must not appear, since no fetch was made.
    EXPECT_EQ(m->GetInt(RemoteConfigParameters::inter_capping), 42);
    EXPECT_TRUE(m->GetBool("flag"));
    EXPECT_EQ(m->GetString("name"), "hello");
    const auto& list = m->remoteConfigData.RemoteConfigList;
    // Parsing also rewrites the list's text in a normal form: " 42 " becomes "42" and " TRUE "
    // becomes "True".
    EXPECT_EQ(list[0].value, "42");
    EXPECT_EQ(list[2].value, "True");
}

// One row for each fetch outcome. The name becomes the test's suffix, and line is a piece of the
// log message that has to appear.
struct FetchCase {
    const char* name;
    RemoteConfigService::Outcome outcome;
    int capping;  // the service says 45; only a successful fetch brings it
    bool flag;
    const char* line;
};

class RemoteConfigFetchTest : public RemoteConfigTest,
                              public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigFetchTest, EveryOutcomeEndsInFetchFinish) {
    const FetchCase& c = GetParam();
    RemoteConfigService::Get().settings().outcome = c.outcome;
    RemoteConfigManager* m = Make(true);
    Finish(m);
    // This is true for the failed outcomes too, so it means that values are ready to read, not
    // that they came from the service.
    EXPECT_TRUE(m->isFetchSuccess);
    EXPECT_EQ(m->GetInt("inter_capping"), c.capping);
    EXPECT_EQ(m->GetInt("inter_start_level"), 3);  // absent on the service: default
    EXPECT_EQ(m->GetBool("flag"), c.flag);
    EXPECT_TRUE(driver_.LogContains(c.line));
    EXPECT_EQ(RemoteConfigService::Get().FetchCount(), 1);
}

using O = RemoteConfigService::Outcome;
// The success and throttled texts stop where a time would follow, because that part changes from
// run to run.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteConfigFetchTest,
    ::testing::Values(FetchCase{"success", O::Success, 45, false,
                                "Remote data loaded and ready (last fetch time "},
                      FetchCase{"error", O::Error, 42, true, "Fetch failed for unknown reason"},
                      FetchCase{"throttled", O::Throttled, 42, true, "Fetch throttled until "},
                      FetchCase{"pending", O::Pending, 42, true,
                                "Latest Fetch call still pending."},
                      FetchCase{"cancelled", O::Cancelled, 42, true, "Fetch canceled."}),
    [](const ::testing::TestParamInfo<FetchCase>& i) { return std::string(i.param.name); });

TEST_F(RemoteConfigTest, GettersReportMissingKeysAndWrongTypes) {
    RemoteConfigManager* m = Make(false);
    Finish(m);
    // Start-up lines are dropped so that the matches below can come only from the getters.
    driver_.ClearLog();
    EXPECT_EQ(m->GetString("absent"), "");
    EXPECT_TRUE(driver_.LogContains("REMOTE CONFIG : cannot find parameter : absent"));
    EXPECT_EQ(m->GetInt("absent"), 0);
    EXPECT_FALSE(m->GetBool("absent"));
    // A key of another type behaves like a missing one, giving 0, but logs a different message.
    EXPECT_EQ(m->GetInt("flag"), 0);
    EXPECT_TRUE(driver_.LogContains("REMOTE CONFIG : parameter flag is not of type INT"));
}

TEST(RemoteConfigDataTest, DefaultsThatDoNotParseGetNoEntry) {
    RemoteConfigData d;
    d.RemoteConfigList = {
        Entry("a", RemoteConfigType::INT, "4.5"), Entry("b", RemoteConfigType::BOOL, "yes"),
        Entry("c", RemoteConfigType::INT, "99999999999"), Entry("d", RemoteConfigType::INT, "-7")};
    // "4.5" is not a whole number, "yes" is not a boolean word and 99999999999 is beyond a 32-bit
    // int. Each bad default loses its own key, and the valid one after them is still read.
    d.SetDefaultValue();
    EXPECT_EQ(d.RemoteConfigDict.size(), 1u);
    EXPECT_EQ(std::get<int>(d.RemoteConfigDict.at("d")), -7);
}

TEST(RemoteConfigDataTest, ValidationNamesTheFirstOffendingElement) {
    const auto I = RemoteConfigType::INT;
    const auto B = RemoteConfigType::BOOL;
    struct Case {
        std::vector<RemoteConfigEntry> list;
        bool valid;
        std::string message;
    } cases[] = {
        {{}, true, "untouched"},
        {{Entry("a", I, "1"), Entry("b", B, "false")}, true, ""},
        {{Entry("a", I, "1"), Entry("  ", I, "1")},
         false,
         "element 1 : name or default value MUST NOT EMPTY"},
        {{Entry("a", I, " ")}, false, "element 0 : name or default value MUST NOT EMPTY"},
        {{Entry("a", I, "x"), Entry("", I, "1")}, false, "element 0 : default value IS INVALID"},
        {{Entry("a", B, "true"), Entry("b", B, "maybe")},
         false,
         "element 1 : default value IS INVALID"},
        {{Entry("a", I, "1"), Entry("b", I, "2"), Entry("a", I, "3")},
         false,
         "element 2 : Key is already existed"},
    };
    for (const Case& c : cases) {
        // The marker shows whether the message was written at all: an empty list leaves it alone,
        // a valid filled list clears it, and a bad one replaces it. Elements are checked in order,
        // so a bad value at 0 is reported before an empty name at 1, and a duplicate is reported
        // at its later position.
        std::string message = "untouched";
        EXPECT_EQ(RemoteConfigData::IsValidRemoteConfigList(&c.list, message), c.valid);
        EXPECT_EQ(message, c.message);
    }
    std::string message = "untouched";
    // A null list counts as valid, just like an empty one.
    EXPECT_TRUE(RemoteConfigData::IsValidRemoteConfigList(nullptr, message));
}

TEST_F(RemoteConfigTest, TemplateAssetIsReadAndChecked) {
    ASSERT_TRUE(RegisterTemplates(BP_ASSETS_DIR "/data"));
    auto* t = platform::Resources::Load("RemoteConfigManager")->GetComponent<RemoteConfigManager>();
    for (const std::string& key :
         {RemoteConfigParameters::inter_start_level,
          RemoteConfigParameters::inter_after_reward_time, RemoteConfigParameters::inter_capping}) {
        bool found = false;
        for (auto& e : t->remoteConfigData.RemoteConfigList)
            found |= e.key == key && e.type == RemoteConfigType::INT;
        EXPECT_TRUE(found) << key;
    }
    std::ofstream(dir_ / "remote_config_defaults.json")
        << R"({"RemoteConfigList": [{"key": "a", "type": "INT", "defaultValue": "1"},
                                    {"key": "a", "type": "INT", "defaultValue": "2"}]})";
    // The same call that accepted the shipped data has to refuse a duplicate key. The log line
    // joins the file name, the field and the validator's own message, so a bad asset can be traced
    // to its element.
    EXPECT_FALSE(RegisterTemplates(dir_.string()));
    EXPECT_TRUE(driver_.LogContains(
        "remote_config_defaults.json: field \"RemoteConfigList\": element 1 : Key is already "
        "existed"));
}

}  // namespace
