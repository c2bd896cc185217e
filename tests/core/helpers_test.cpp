/*
 * Exercises the small runtime helpers one after another: address matching, tablet detection, list
 * and JSON helpers, vector maths, shared waits, asset loading, vibration and a key-value pair.
 * Pure functions run through tables of input and expected result, while the wait and asset tests
 * build an engine first and then step or query it. The screen source, random seed, vibrator and
 * log are shared state, so a test sets or clears what it depends on before checking the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/device_utils.h"
#include "core/game_helper.h"
#include "core/ip_validator.h"
#include "core/pair_int_long.h"
#include "core/runtime_asset_utils.h"
#include "core/vector3_utils.h"
#include "core/vibration_utils.h"
#include "core/wait_utils.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"

namespace {

using namespace Korvex::Core::Runtime::Utils;

// Turning the echo off does not stop recording: the asset test still finds its message in the log.
platform::EngineOptions Quiet() {
    platform::EngineOptions o;
    o.logEcho = false;
    return o;
}

TEST(IPValidatorTest, IsValidIPAddress) {
    const std::pair<const char*, bool> cases[] = {
        {"192.168.0.1", true},
        {"server at 10.0.0.7 now", true},
        {"255.255.255.255", true},
        {"001.002.003.004", true},
        {"0.0.0.0", true},
        {"256.1.1.1", false},
        {"1.2.3", false},
        {"1.2.3.256", false},
        {"", false},
        {"a1.2.3.4", false},
        {"1.2.3.4.5", true},
        {"1..2.3", false},
    };
    for (auto [text, valid] : cases) EXPECT_EQ(IPValidator::IsValidIPAddress(text), valid) << text;
}

TEST(DeviceUtilsTest, TabletsAreSquarishAndLarge) {
    // Shape and size must both qualify. The size is the pixel diagonal over the dpi: 2048 by 1536
    // gives 2560 pixels, and 2560 / 264 is about 9.7 inches. The 2560 by 1440 screen is about 29
    // inches at 100 dpi and still counts as a phone because of its shape.
    const std::pair<ScreenMetrics, DeviceType> cases[] = {
        {{2048, 1536, 264.f}, DeviceType::Tablet},  // 4:3, 9.7 in
        {{1536, 2048, 264.f}, DeviceType::Tablet},  // the same held upright
        {{1024, 768, 264.f}, DeviceType::Phone},    // 4:3 but 4.8 in
        {{2560, 1440, 100.f}, DeviceType::Phone},   // 16:9, any size
        {{1600, 1000, 100.f}, DeviceType::Phone},   // exactly 1.6: not below
        {{2048, 1536, 0.f}, DeviceType::Phone},     // unknown dpi
    };
    for (auto [screen, type] : cases) EXPECT_EQ(DeviceUtils::GetDeviceType(screen), type);
    EXPECT_NEAR(DeviceUtils::DeviceDiagonalSizeInInches({2048, 1536, 264.f}), 9.7f, 0.01f);
    // The overload without arguments asks this source for the metrics.
    DeviceUtils::SetScreenSource([] { return ScreenMetrics{2048, 1536, 264.f}; });
    EXPECT_EQ(DeviceUtils::GetDeviceType(), DeviceType::Tablet);
    // An empty function removes the source. Detection then falls back to Phone, and later tests do
    // not inherit the fake screen.
    DeviceUtils::SetScreenSource({});
    EXPECT_EQ(DeviceUtils::GetDeviceType(), DeviceType::Phone);
}

TEST(GameHelperTest, RemapAndTrimEnd) {
    EXPECT_FLOAT_EQ(GameHelper::Remap(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(GameHelper::Remap(15, 0, 10, 0, 100), 150);  // unclamped
    // The target range may run downwards: 2 is halfway through 0 to 4, and halfway from 10 to 0 is
    // 5.
    EXPECT_FLOAT_EQ(GameHelper::Remap(2, 0, 4, 10, 0), 5);
    // At most one copy of the suffix goes, so "aaa" without "aa" leaves "a" and "abcabc" keeps its
    // first "abc". An empty suffix, one that does not match or one longer than the source leaves
    // the text as it was.
    const std::tuple<const char*, const char*, const char*> trims[] = {
        {"abcabc", "abc", "abc"}, {"abcab", "abc", "abcab"}, {"abc", "", "abc"},
        {"ab", "abc", "ab"},      {"aaa", "aa", "a"},        {"file.txt", ".txt", "file"},
    };
    for (auto [source, value, result] : trims)
        EXPECT_EQ(GameHelper::TrimEnd(source, value), result);
}

TEST(GameHelperTest, ShufflesArePermutationsDrivenByTheSharedSeed) {
    // Reseeding before each shuffle is what makes two calls with the same seed comparable.
    auto shuffled = [](uint64_t seed) {
        platform::Random::InitState(seed);
        std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
        return GameHelper::MixElementList(v);
    };
    std::vector<int> a = shuffled(9);
    EXPECT_EQ(a, shuffled(9));
    EXPECT_NE(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Sorting must bring back 1 to 8, which shows that no element was lost or doubled.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    platform::Log::SetEcho(false);
    platform::Log::Clear();
    // Three prefixes meet two suffixes, so the result stops at two names and the mismatch is
    // logged.
    std::vector<std::string> prefix{"Red", "Blue", "Green"}, suffix{"Fox", "Owl"};
    const auto names = GameHelper::MixTwoListString(prefix, suffix);
    ASSERT_EQ(names.size(), 2u);
    // Compared with the lists as they stand after the call, so the pairing has to agree with the
    // order the call leaves in them.
    EXPECT_EQ(names[0], prefix[0] + " " + suffix[0]);
    EXPECT_TRUE(platform::Log::Contains("fewer suffixes than prefixes"));
}

TEST(GameHelperTest, JsonListsUseTheItemsWrapper) {
    const std::vector<int> list{3, 1, 2};
    EXPECT_EQ(GameHelper::ToJson(list), R"({"Items":[3,1,2]})");
    // The second argument changes the output format, which must still parse back to the same list.
    EXPECT_EQ(GameHelper::FromJson<int>(GameHelper::ToJson(list, true)), list);
    EXPECT_TRUE(GameHelper::FromJson<int>("").empty());
    platform::Log::SetEcho(false);
    // Broken text, a bare array, a wrong value type and a missing Items key all end in an empty
    // list plus a log entry.
    for (const char* bad : {"not json", "[1,2]", R"({"Items":"x"})", R"({"Other":[]})"}) {
        // Cleared for each input, so an earlier failure cannot satisfy the log check.
        platform::Log::Clear();
        EXPECT_TRUE(GameHelper::FromJson<int>(bad).empty()) << bad;
        EXPECT_TRUE(platform::Log::Contains("GameHelper.FromJson")) << bad;
    }
}

TEST(VectorUtilsTest, ConstantsAndOperations) {
    // Only x and y are scaled; z stays at 1.
    EXPECT_EQ(Vector3Utils::OneP5, glm::vec3(1.5f, 1.5f, 1.f));
    EXPECT_EQ(Vector3Utils::Two, glm::vec3(2.f));
    EXPECT_EQ(Vector3Utils::One3, glm::vec3(-1.f, -1.f, 1.f));
    // The differences are 3, 4 and 0, which gives a distance of 5.
    EXPECT_FLOAT_EQ(Vector3Utils::FastDistance({1, 2, 3}, {4, 6, 3}), 5.f);
    glm::vec3 out;
    // A factor above 1 runs past the end point: 4 * 1.5 is 6, not 4.
    Vector3Utils::FastLerp({0, 0, 0}, {2, 4, -2}, 1.5f, out);
    EXPECT_EQ(out, glm::vec3(3, 6, -3));
}

TEST(WaitUtilsTest, SharedWaitsHaveTheirDurations) {
    EXPECT_FLOAT_EQ(WaitUtils::Wait0p66Sec.seconds, 0.667f);
    EXPECT_FLOAT_EQ(WaitUtils::Wait1p3Sec.seconds, 1.333f);
    EXPECT_FLOAT_EQ(WaitUtils::Wait1p533Sec.seconds, 1.533f);
    EXPECT_FLOAT_EQ(WaitUtils::Text.seconds, 0.08f);

    // Many routines can wait on one shared object at once.
    platform::Engine engine(Quiet());
    struct Waiter : platform::Component {
        // Starts negative so that a routine that never resumes fails the time check.
        double doneAt = -1;
        platform::Routine Run() {
            co_await WaitUtils::Wait0p5Sec;
            doneAt = platform::Time::time();
        }
    };
    auto* go = platform::GameObject::Create("W");
    auto* a = go->AddComponent<Waiter>();
    auto* b = go->AddComponent<Waiter>();
    a->StartCoroutine(a->Run());
    b->StartCoroutine(b->Run());
    for (int i = 0; i < 40; ++i) engine.Step();
    EXPECT_NEAR(a->doneAt, 0.5, 1.0 / 30);
    // Exact equality means both routines resumed at the same engine time, neither delaying the
    // other.
    EXPECT_EQ(a->doneAt, b->doneAt);
}

TEST(RuntimeAssetUtilsTest, LoadsTypedAssetsAndFolders) {
    platform::Engine engine(Quiet());
    struct Marker : platform::Component {};
    // Returns a factory, so one lambda serves prefabs with and without the Marker component.
    auto prefab = [](bool marked) {
        return [marked] {
            auto* go = platform::GameObject::Create("P");
            if (marked) go->AddComponent<Marker>();
            return go;
        };
    };
    platform::Resources::RegisterPrefab("Fx/Spark", prefab(true));
    platform::Resources::RegisterPrefab("Fx/Smoke", prefab(true));
    platform::Resources::RegisterPrefab("Fx/Plain", prefab(false));
    // Shares its first letters with the folder but lies outside it, so the folder load must return
    // three objects and not four.
    platform::Resources::RegisterPrefab("Fxtra", prefab(true));
    EXPECT_NE(RuntimeAssetUtils::LoadAsset<Marker>("Fx/Spark"), nullptr);
    // The prefab exists, but asking for a component it lacks gives null.
    EXPECT_EQ(RuntimeAssetUtils::LoadAsset<Marker>("Fx/Plain"), nullptr);
    EXPECT_EQ(RuntimeAssetUtils::LoadAsset<platform::GameObject>("Fx/None"), nullptr);

    const auto all = RuntimeAssetUtils::LoadAllAssets("Fx");
    EXPECT_EQ(all.size(), 3u);
    // An empty input yields no value rather than an empty array.
    EXPECT_FALSE(RuntimeAssetUtils::ConvertArray<Marker>({}).has_value());
    platform::Log::Clear();
    // Fx/Plain has no Marker, and that one element makes the whole conversion fail.
    EXPECT_FALSE(RuntimeAssetUtils::ConvertArray<Marker>(all).has_value());
    EXPECT_TRUE(platform::Log::Contains("InvalidCastException"));
    const auto objects = RuntimeAssetUtils::ConvertArray<platform::GameObject>(all);
    ASSERT_TRUE(objects.has_value());
    EXPECT_EQ(objects->size(), 3u);
}

TEST(VibrationUtilsTest, CallsReachTheVibratorService) {
    // Writes each call as text, so one comparison covers the chosen overload, its arguments and
    // the order.
    struct Recorder : IVibrator {
        std::vector<std::string> calls;
        void Vibrate() override { calls.push_back("vibrate"); }
        void Vibrate(int64_t ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
        void Vibrate(const std::vector<int64_t>& p, int r) override {
            calls.push_back("pattern " + std::to_string(p.size()) + " " + std::to_string(r));
        }
        void Cancel() override { calls.push_back("cancel"); }
    };
    auto recorder = std::make_shared<Recorder>();
    VibrationUtils::SetVibrator(recorder);
    VibrationUtils::Vibrate();
    VibrationUtils::Vibrate(40);
    VibrationUtils::Vibrate({0, 100, 50}, -1);
    VibrationUtils::Cancel();
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"vibrate", "vibrate 40", "pattern 3 -1", "cancel"}));
    EXPECT_TRUE(VibrationUtils::HasVibrator());

    // Without a vibrator the request goes to the log instead.
    VibrationUtils::SetVibrator(nullptr);
    platform::Log::SetEcho(false);
    platform::Log::Clear();
    VibrationUtils::Vibrate(25);
    EXPECT_TRUE(platform::Log::Contains("vibrate 25 ms"));
}

TEST(PairTest, KeyAndValue) {
    // A value of 2^40 does not fit in 32 bits, so any narrowing would show.
    PairIntLong p(3, 1LL << 40);
    EXPECT_EQ(p.Key(), 3);
    EXPECT_EQ(p.Value(), 1LL << 40);
    p.SetValue(7);
    EXPECT_EQ(p, PairIntLong(3, 7));
    EXPECT_EQ(PairIntLong(), PairIntLong(0, 0));
}

}  // namespace
