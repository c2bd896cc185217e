/*
 * Tests weighted random choice: the share each value gets, repeatable draws, and what comes back
 * when there is nothing to draw. Elements keep running totals of their weights, which are up to
 * date as soon as a value is added.
 */
#include "core/weighted_randomizer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/random.h"

namespace {

using namespace Korvex::Core::Runtime::WeightedRandomization;

TEST(WeightedRandomizerTest, DrawsInProportionToWeight) {
    WeightedRandomizer<std::string> r(4, 77);
    r.AddOrUpdateValue("A", 1);
    r.AddOrUpdateValue("B", 3);
    r.AddOrUpdateValue("Never", 0);
    EXPECT_EQ(r.ElementList()[0].AdjustedWeight, 1.f);
    // The running total is 1 + 3 = 4, so A covers a quarter of the range and B the rest. A weight
    // of 0 adds no width and is never drawn.
    EXPECT_EQ(r.ElementList()[1].AdjustedWeight, 4.f);
    std::map<std::string, int> counts;
    for (int i = 0; i < 8000; ++i) ++counts[r.GetRandom()];
    EXPECT_NEAR(counts["A"], 2000, 200);
    EXPECT_NEAR(counts["B"], 6000, 200);
    EXPECT_EQ(counts.count("Never"), 0u);
}

TEST(WeightedRandomizerTest, SameSeedGivesTheSameDraws) {
    // Builds a new randomizer on each call, so both runs start from the same generator state.
    auto draw = [] {
        WeightedRandomizer<int> r(0, 5);
        for (int v = 1; v <= 5; ++v) r.AddOrUpdateValue(v, v);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(r.GetRandom());
        return out;
    };
    EXPECT_EQ(draw(), draw());
}

TEST(WeightedRandomizerTest, UpdateKeepsPositionAndEmptyOrWeightlessGivesDefault) {
    WeightedRandomizer<std::string> r(0, 0);
    EXPECT_EQ(r.GetRandom(), "");
    r.AddOrUpdateValue("A", 1);
    r.AddOrUpdateValue("B", 1);
    // Changes the weight in place; the list neither grows nor reorders.
    r.AddOrUpdateValue("A", 5);
    ASSERT_EQ(r.ElementList().size(), 2u);
    EXPECT_EQ(r.ElementList()[0].Value, "A");
    EXPECT_EQ(r.GetWeight("A"), 5);
    EXPECT_EQ(r.GetWeight("C"), 0);
    EXPECT_EQ(r.TryGetValue("C"), nullptr);
    ASSERT_NE(r.TryGetValue("B"), nullptr);

    r.AddOrUpdateValue("A", 0);
    r.AddOrUpdateValue("B", -1);  // total below 1: nothing to draw from
    EXPECT_EQ(r.GetRandom(), "");
    r.ClearElementList();
    EXPECT_EQ(r.GetRandom(), "");
}

}  // namespace
