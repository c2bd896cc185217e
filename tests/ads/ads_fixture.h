/*
 * Builds the surroundings the ad tests run in: an engine without log echo, stepped by a test
 * driver, analytics that is already up, and an ad service with short delays. The constructor
 * resets process-wide state and then steps until firebase_init is set, so a test can create its
 * manager at once through MakeManager or MakeReady. The destructor puts shared settings back for
 * the next test. Ad pacing reads a wall clock held in nowMs_, which moves when a test calls
 * Advance and not with the engine's steps.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/applovin_module.h"
#include "core/date_time.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/service_stand_ins.h"
#include "tracking/tracking_manager.h"

namespace ads_test {

using namespace Korvex::Ads;
using Korvex::Core::Runtime::Utils::DateTime;
using Korvex::Tracking::TrackingManager;
using platform::AdFormat;
using platform::AdMediationService;
using platform::AnalyticsService;
namespace fs = std::filesystem;

inline platform::EngineOptions Quiet() {
    platform::EngineOptions o;
    o.logEcho = false;
    return o;
}

// A loading scene's worth of services: analytics ready, then an AdManager on the ad stand-in
// with short latencies, a wall clock the test moves by hand, and a data folder of its own.
class AdsTest : public ::testing::Test {
  protected:
    AdsTest() : engine_(Quiet()), driver_(engine_) {
        platform::ServiceStandIns::ResetForTests();
        TrackingManager::trackers.clear();
        TrackingManager::CanCollectUserData = true;
        platform::Application::ForceOffline(false);
        platform::Application::SetIsEditor(false);
        // The lambda reads this object's nowMs_, so the destructor has to remove it before the
        // fixture is gone.
        DateTime::SetNowSource([this] { return DateTime::FromMilliseconds(nowMs_); });
        // One folder per test name, emptied first, so files left by an aborted run are not read
        // and different tests running in parallel do not share any.
        dir_ = fs::temp_directory_path() /
               ("bp_ads_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        platform::Application::SetPersistentDataPath(dir_.string());
        AdMediationService::Settings& s = AdMediationService::Get().settings();
        s.initLatency = 0.1f;
        s.loadLatency = 0.1f;
        s.adLength = 1.f;
        AnalyticsService::Get().settings().dependencyLatency = 0.05f;

        engine_.BeginBuild(engine_.ActiveSceneHandle());
        platform::GameObject::Create("TrackingManager")
            ->AddComponent<TrackingManager>()
            ->trackerTypes = {Korvex::Tracking::TrackerType::Firebase};
        engine_.EndBuild();
        platform::Log::SetEnabled(true);
        driver_.StepUntil([] { return TrackingManager::Instance()->firebase_init; });

        config_.checkLoadAdsInterval = 5;
        config_.shouldShowMREC = true;
        // Interstitials and rewards get different waits, 30 and 60, so nextInterTime shows which
        // of the two rules applied.
        config_.interAdsIntervalTime = 30;
        config_.interAfterRewardTime = 60;
        config_.appOpenAdsInterval = 30;
        // The number in the id is the AdsType value, so "unit-0" is the banner and "unit-1" the
        // interstitial.
        for (int i = 0; i < 5; ++i) units_[static_cast<AdsType>(i)] = "unit-" + std::to_string(i);
    }
    ~AdsTest() override {
        DateTime::SetNowSource(nullptr);
        platform::Application::SetIsEditor(false);
        platform::Application::SetPersistentDataPath("");
        platform::Log::SetEnabled(true);
        platform::Time::SetTimeScale(1);
        // Comes before the trackers and services are reset, so they are still in place while the
        // engine shuts down.
        engine_.Shutdown();
        TrackingManager::trackers.clear();
        platform::ServiceStandIns::ResetForTests();
        fs::remove_all(dir_);
    }

    // The manager as the loading screen activates it: built, then started on the next frame.
    AdManager* MakeManager(AdsModuleType module = AdsModuleType::ApplovinMax) {
        engine_.BeginBuild(engine_.ActiveSceneHandle());
        auto* m = platform::GameObject::Create("AdManger")->AddComponent<AdManager>();
        m->adsConfig = config_;
        m->adsNetworkConfig = {module, {"test-key"}};
        m->AndroidUnitId = units_;
        // Both platforms get the same ids, so results do not depend on which set the manager uses.
        m->SetIosUnitId(units_);
        engine_.EndBuild();
        driver_.Step();
        return m;
    }
    // Manager with interstitial, rewarded and app-open loaded.
    AdManager* MakeReady() {
        AdManager* m = MakeManager();
        // ASSERT works only in functions that return void, so a timeout here is recorded and the
        // test goes on with a manager that is not fully loaded.
        EXPECT_TRUE(driver_.StepUntil([m] {
            return m->IsInterstitalAdsLoaded() && m->IsRewardAdsLoaded() && m->IsAppOpenAdsLoaded();
        }));
        return m;
    }
    // Fractions of a millisecond are dropped; 0.001 adds 1. Engine time does not move.
    void Advance(double seconds) { nowMs_ += static_cast<int64_t>(seconds * 1000); }
    // Steps past the end of the ad on screen (headless runs close it by themselves).
    void WatchToTheEnd() {
        driver_.StepUntil([] { return AdMediationService::Get().ShowingAd() == nullptr; });
        driver_.Step(2);
    }
    size_t Count(const std::string& event) const {
        return AnalyticsService::Get().EventsNamed(event).size();
    }
    // The one text parameter of the last `event`, as (name, value).
    std::pair<std::string, std::string> Placement(const std::string& event) const {
        auto all = AnalyticsService::Get().EventsNamed(event);
        if (all.empty() || all.back().parameters.size() != 1) return {"<none>", "<none>"};
        const auto& p = all.back().parameters[0];
        return {p.name, std::get<std::string>(p.value)};
    }

    // Declared before driver_, which is constructed from it and destroyed before it.
    platform::Engine engine_;
    platform::TestDriver driver_;
    fs::path dir_;
    int64_t nowMs_ = 400'000'000'000;  // some day in 2027
    AdsConfig config_;
    UnitIdMap units_;
};

}  // namespace ads_test
