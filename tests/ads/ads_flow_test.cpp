#include "tests/ads/ads_fixture.h"

namespace ads_test {
namespace {

std::vector<nlohmann::json> ReadLines(const fs::path& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The ad events as they land in analytics.jsonl: each placement event carries one text
// parameter named after the module's current placement; PassedLogic's value is the placement
// asked for, so a refused show names the previous one; load events carry nothing.
TEST_F(AdsTest, AnalyticsFileCarriesThePlacementParameters) {
    config_.checkLoadAdsInterval = 1000;  // no reload in the middle of the flow
    AdManager* m = MakeReady();
    m->ShowInterstitialAds("shop_panel", true, nullptr);
    WatchToTheEnd();
    m->ShowInterstitialAds("setting_panel", true, nullptr);  // used up: refused by the module
    EXPECT_TRUE(m->ShowRewardedVideo([] {}, nullptr, "reward_gold"));
    WatchToTheEnd();

    std::vector<std::tuple<std::string, std::string, std::string>> placed;  // event, name, value
    size_t impressions = 0;
    for (const nlohmann::json& line : ReadLines(dir_ / "analytics.jsonl")) {
        if (!line.contains("event")) continue;
        const std::string event = line["event"];
        if (event == "custom_ad_impression") {
            ++impressions;
            EXPECT_EQ(line["params"].size(), 8u);
            continue;
        }
        if (event.rfind("Ads", 0) != 0) continue;
        if (event.find("Load") != std::string::npos || event.rfind("AdsBanner", 0) == 0 ||
            event.rfind("AdsMREC", 0) == 0) {
            EXPECT_TRUE(line["params"].empty()) << event;
            continue;
        }
        ASSERT_EQ(line["params"].size(), 1u) << event;
        placed.emplace_back(event, line["params"][0]["name"], line["params"][0]["value"]);
    }
    using T = std::tuple<std::string, std::string, std::string>;
    const std::vector<T> expected = {
        {"AdsInter_CallShow", "shop_panel", "shop_panel"},
        {"AdsInter_PassedLogic", "shop_panel", "shop_panel"},
        {"AdsInter_Displayed", "shop_panel", "shop_panel"},
        {"AdsInter_Closed", "shop_panel", "shop_panel"},
        {"AdsInter_PassedLogic", "shop_panel", "setting_panel"},
        {"AdsReward_CallShow", "reward_gold", "reward_gold"},
        {"AdsReward_PassedLogic", "reward_gold", "reward_gold"},
        {"AdsReward_Displayed", "reward_gold", "reward_gold"},
        {"AdsReward_ReceivedReward", "reward_gold", "reward_gold"},
        {"AdsReward_Closed", "reward_gold", "reward_gold"},
    };
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(impressions, 2u);  // the interstitial and the rewarded video
}

}  // namespace
}  // namespace ads_test
