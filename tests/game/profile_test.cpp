/*
 * Checks how a player profile is loaded from PlayerPrefs, changed and saved again. Tests plant
 * stored values, construct a PlayerProfiles, which reads them as it is built, and compare its
 * fields; Save writes them back under the same keys. The store and the log are shared static
 * state, so the fixture clears both before each test, and tests that need a real file reopen the
 * store on a path. The last tests check the list and date text formats alone.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/game_events.h"
#include "game/flow/data/player_pref_key.h"
#include "game/flow/data/player_prefs_extension.h"
#include "game/flow/data/player_profiles.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"

namespace {

using game::GameType;
using game::Pistol;
using game::PlayerProfiles;
using game::RenderQuality;
using game::Rifle;
using platform::Log;
using platform::PlayerPrefs;

class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerPrefs::Open("");
        PlayerPrefs::DeleteAll();
        Log::Clear();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    platform::Engine engine_;
};

TEST_F(ProfileTest, FirstStartHasTheDefaults) {
    // The first-open time must lie between this moment and the end of the test. The second of
    // slack lets a value cut down to whole seconds pass.
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(1);
    PlayerProfiles p;
    EXPECT_EQ(p.Gold, 0);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.MaxLevel, 1);
    EXPECT_EQ(p.rifleType, Rifle::MP7);
    EXPECT_EQ(p.pistolType, Pistol::Pistol);
    EXPECT_EQ(p.GrenadeCount, 1);
    EXPECT_EQ(p.NoADS, 0);
    EXPECT_FALSE(p.IsTutorial || p.IsHandShopTutorial || p.IsFreeFullHealth || p.IsFreeRun);
    EXPECT_EQ(p.GameLevels, std::vector<int>(3, 0));
    EXPECT_EQ(p.Rifles, std::vector<int>(10, 0));
    EXPECT_EQ(p.Pistols, std::vector<int>(2, 0));
    EXPECT_EQ(p.DailyRewards, std::vector<int>(7, 0));
    EXPECT_GE(p.dayFirstOpen, before);
    EXPECT_LE(p.dayFirstOpen, std::chrono::system_clock::now());
}

TEST_F(ProfileTest, ShortShopListsGrowToOneEntryPerWeaponAndSaveInFull) {
    PlayerPrefs::SetString("r_s", "1,0,1");
    PlayerPrefs::SetString("p_s", "1");
    PlayerProfiles p;
    // Positions are enum values: AK47 is 0, ACE32 is 1, AWM is 2. The seven missing entries are
    // filled with 0, so the last one, SNIPER at 9, has a place to be set.
    EXPECT_EQ(p.Rifles, (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(p.GetRifleUnlock(Rifle::AK47));
    EXPECT_FALSE(p.GetRifleUnlock(Rifle::ACE32));
    EXPECT_TRUE(p.GetRifleUnlock(Rifle::AWM));
    EXPECT_EQ(p.Pistols, (std::vector<int>{1, 0}));
    p.SetUnlockRifle(Rifle::SNIPER);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(PlayerPrefs::GetString("r_s"), "1,0,1,0,0,0,0,0,0,1");
    EXPECT_EQ(PlayerPrefs::GetString("p_s"), "1,0");
}

TEST_F(ProfileTest, LongerStoredListsKeepTheirExtraEntries) {
    // Four entries for two pistols: the surplus stays in the list instead of being cut, and DE is
    // still read from index 1.
    PlayerPrefs::SetString("p_s", "0,1,1,7");
    PlayerProfiles p;
    EXPECT_EQ(p.Pistols, (std::vector<int>{0, 1, 1, 7}));
    EXPECT_TRUE(p.GetPistolnlock(Pistol::DE));
}

TEST_F(ProfileTest, BadListPiecesAreSkippedWithOneErrorEach) {
    struct Case {
        const char* stored;
        std::vector<int> gameLevels;
        size_t errors;
    };
    // A skipped piece leaves no gap: in "4,x,2" the 2 moves from index 2 to index 1, and padding
    // fills index 2. Empty pieces count as errors, so "3,," gives two, and 99999999999 does not
    // fit an int. A negative count becomes 0 without an error.
    const Case cases[] = {
        {"4,x,2", {4, 2, 0}, 1},       {"a,b", {0, 0, 0}, 2},  // nothing readable counts as absent
        {"3,,", {3, 0, 0}, 2},         {"99999999999,1", {1, 0, 0}, 1},
        {"-2,5,1,8", {0, 5, 1, 8}, 0},  // no negative count: the campaign would stop recording
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString("g_l", c.stored);
        Log::Clear();
        PlayerProfiles p;
        EXPECT_EQ(p.GameLevels, c.gameLevels);
        EXPECT_EQ(Log::CountContaining("GetListInt error : parse to int failed : "), c.errors);
    }
    PlayerPrefs::SetString("g_l", "4,x,2");
    Log::Clear();
    PlayerProfiles p;
    EXPECT_TRUE(Log::Contains("GetListInt error : parse to int failed : x"));
    EXPECT_EQ(p.GetGameLevel(GameType::DeachMatch), 0);
}

TEST_F(ProfileTest, FlagsCountOnlyWhenExactlyOne) {
    const char* keys[] = {"tutorial", "tutorial_s_c", "f_h", "r_f"};
    // 2 and -1 are the telling values: a plain non-zero test would read them as set.
    for (int stored : {0, 1, 2, -1}) {
        SCOPED_TRACE(stored);
        for (const char* k : keys) PlayerPrefs::SetInt(k, stored);
        PlayerProfiles p;
        const bool want = stored == 1;
        EXPECT_EQ(p.IsTutorial, want);
        EXPECT_EQ(p.IsHandShopTutorial, want);
        EXPECT_EQ(p.IsFreeFullHealth, want);
        EXPECT_EQ(p.IsFreeRun, want);
    }
}

TEST_F(ProfileTest, SaveWritesEveryKeyTypedAndEncodedButNotTheDailyRewards) {
    // Pins the key names and their order; a renamed key would no longer find values saved earlier.
    EXPECT_EQ(std::vector<std::string>(PlayerProfiles::kSaveOrder.begin(),
                                       PlayerProfiles::kSaveOrder.end()),
              (std::vector<std::string>{"Gold", "tutorial", "tutorial_s_c", "fist_o", "no_ads",
                                        "r_s", "p_s", "f_h", "r_f", "Rifle_type", "Pistol_type",
                                        "Level", "Max_Level", "c_grenade", "g_l",
                                        "mouse_sensitivity", "render_quality"}));
    PlayerProfiles p;
    p.ChangeGold(250);
    p.IsTutorial = true;
    p.IsFreeRun = true;
    p.rifleType = Rifle::SCOUT;
    p.pistolType = Pistol::DE;
    p.MaxLevel = 4;
    p.Level = 3;
    p.GrenadeCount = 0;
    p.NoADS = 1;
    p.AddGameLevel(GameType::Main);
    p.AddGameLevel(GameType::Main);
    p.AddGameLevel(GameType::DeachMatch);
    p.SetUnlockPistol(Pistol::DE);
    p.renderQuality = RenderQuality::Medium;
    ASSERT_TRUE(p.Save());

    for (const char* key : PlayerProfiles::kSaveOrder) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("d_r"));
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial_s_c"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("r_f"), 1);
    // Enums are stored as their numbers, SCOUT as 8 and DE as 1, so reordering the enumerators
    // would change what existing saves mean.
    EXPECT_EQ(PlayerPrefs::GetInt("Rifle_type"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("Pistol_type"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Max_Level"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("render_quality"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("c_grenade"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("no_ads"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("g_l"), "2,0,1");
    EXPECT_EQ(PlayerPrefs::GetString("p_s"), "0,1");
    EXPECT_EQ(PlayerPrefs::GetString("fist_o"), PlayerProfiles::FormatDate(p.dayFirstOpen));
}

TEST_F(ProfileTest, ProfileSurvivesARestartThroughTheStoreFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bp_profile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.sqlite").string();
    PlayerPrefs::Close();
    PlayerPrefs::Open(path);
    PlayerPrefs::DeleteAll();
    std::string firstOpen;
    {
        PlayerProfiles p;
        p.ChangeGold(900);
        p.SetUnlockRifle(Rifle::VECTOR);
        p.AddGameLevel(GameType::Main);
        ASSERT_TRUE(p.Save());
        firstOpen = PlayerProfiles::FormatDate(p.dayFirstOpen);
    }
    // Closing and reopening makes the second profile read the file, not values the open store may
    // hold in memory.
    PlayerPrefs::Close();
    PlayerPrefs::Open(path);
    PlayerProfiles again;
    EXPECT_EQ(again.Gold, 900);
    EXPECT_TRUE(again.GetRifleUnlock(Rifle::VECTOR));
    EXPECT_EQ(again.GetGameLevel(GameType::Main), 1);
    // Text is compared because it has whole seconds only, while the time in memory may carry a
    // fraction.
    EXPECT_EQ(PlayerProfiles::FormatDate(again.dayFirstOpen), firstOpen);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

TEST_F(ProfileTest, UnknownStoredValuesFallBackToDefaults) {
    // 42, -1 and 7 match no enumerator and "yesterday" is no date. Each value falls back by
    // itself, the date to the present time, and for the rifle and the date the log must name both
    // key and value.
    PlayerPrefs::SetInt("Rifle_type", 42);
    PlayerPrefs::SetInt("Pistol_type", -1);
    PlayerPrefs::SetString("fist_o", "yesterday");
    PlayerPrefs::SetInt("render_quality", 7);
    PlayerProfiles p;
    EXPECT_EQ(p.rifleType, Rifle::MP7);
    EXPECT_EQ(p.pistolType, Pistol::Pistol);
    EXPECT_EQ(p.renderQuality, RenderQuality::Auto);
    EXPECT_LE(std::chrono::system_clock::now() - p.dayFirstOpen, std::chrono::seconds(5));
    EXPECT_TRUE(Log::Contains("\"Rifle_type\" holds 42"));
    EXPECT_TRUE(Log::Contains("\"fist_o\" holds \"yesterday\""));
}

// Saves as another program (or a damaged disk) may leave them, one file per case: each loads
// to a profile the game can play.
TEST_F(ProfileTest, HostileRowsLoadToAPlayableProfile) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("bp_profile_hostile_" + std::to_string(::getpid()));
    const std::string path = (dir / "prefs.sqlite").string();
    struct Case {
        const char* name;
        std::string rows;  // VALUES of (key, is_int, ival, sval)
        std::function<void(const PlayerProfiles&)> check;
    };
    // SQLite builds the text itself: 300000 times the character 1 without a comma, so one piece
    // far too long for an int.
    const std::string huge = "('r_s', 0, NULL, printf('%.*c', 300000, '1'))";
    // Numbers out of range go to the nearest limit: Max_Level to 1..30, with 30 passed to the
    // constructor below, Gold to 0..INT_MAX. Gold 2147483653 is 2^31 + 5, which a 32-bit read
    // would turn negative. Flags and enums fall back to their defaults instead. The NULL key can
    // be inserted because SQLite allows NULL in a TEXT primary key.
    const Case cases[] = {
        {"a NULL key", "(NULL, 1, 5, NULL), ('Gold', 1, 70, NULL)",
         [](const PlayerProfiles& p) { EXPECT_EQ(p.Gold, 70); }},
        {"Max_Level 0 and below", "('Max_Level', 1, -4, NULL)",
         [](const PlayerProfiles& p) { EXPECT_EQ(p.MaxLevel, 1); }},
        {"Max_Level past the campaign", "('Max_Level', 1, 2147483647, NULL)",
         [](const PlayerProfiles& p) { EXPECT_EQ(p.MaxLevel, 30); }},
        {"Gold over 2^31", "('Gold', 1, 2147483653, NULL)",
         [](const PlayerProfiles& p) { EXPECT_EQ(p.Gold, INT_MAX); }},
        {"negative Gold", "('Gold', 1, -900, NULL)",
         [](const PlayerProfiles& p) { EXPECT_EQ(p.Gold, 0); }},
        // A 32-bit read of these would see 1 (a flag set) and 2 (AWM equipped).
        {"values over 32 bits",
         "('tutorial', 1, 4294967297, NULL), ('Rifle_type', 1, 4294967298, NULL)",
         [](const PlayerProfiles& p) {
             EXPECT_FALSE(p.IsTutorial);
             EXPECT_EQ(p.rifleType, Rifle::MP7);
         }},
        {"a huge shop list", huge + ", ('p_s', 0, NULL, '0,1')",
         [](const PlayerProfiles& p) {
             EXPECT_EQ(p.Rifles, std::vector<int>(10, 0));
             EXPECT_TRUE(p.GetPistolnlock(Pistol::DE));
         }},
        {"a value of no use", "('Level', 1, NULL, NULL), ('c_grenade', 1, -3, NULL)",
         [](const PlayerProfiles& p) {
             EXPECT_EQ(p.Level, 1);
             // -3 is raised to 0, not replaced with the default of 1.
             EXPECT_EQ(p.GrenadeCount, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store may still have the previous case's file open, so it is closed before the
        // directory is wiped.
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Writing through SQLite itself allows rows with NULLs and 64-bit numbers. The columns
        // must match those PlayerPrefs reads, and this handle is closed before the store opens the
        // file.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const std::string sql =
            "CREATE TABLE prefs (key TEXT PRIMARY KEY, is_int INTEGER, ival INTEGER, sval TEXT);"
            "INSERT INTO prefs VALUES " +
            c.rows + ";";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        PlayerPrefs::Open(path);
        Log::Clear();
        PlayerProfiles p(30);
        c.check(p);
        // Playable: every lookup by an enum value is in range, and the campaign's first tile
        // is open.
        EXPECT_EQ(p.GameLevels.size(), 3u);
        EXPECT_GE(p.Rifles.size(), 10u);
        EXPECT_GE(p.Pistols.size(), 2u);
        EXPECT_GE(p.MaxLevel, 1);
        // The huge list has 300000 characters, so a log line quoting it in full would break this
        // limit.
        for (const auto& l : Log::Lines()) EXPECT_LT(l.text.size(), 300u) << "logged whole";
        EXPECT_TRUE(p.Save());
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

// Kept at namespace scope because OnGold is a plain function and cannot reach a test's locals; the
// test empties it first.
std::vector<int> goldSeen;
void OnGold(const Korvex::Core::Runtime::EventManager::GoldEvent& e) {
    goldSeen.push_back(e.Gold);
}

TEST_F(ProfileTest, GoldAndLevelCounters) {
    using Korvex::Core::Runtime::EventManager::EventDelegate;
    using Korvex::Core::Runtime::EventManager::EventManager;
    using Korvex::Core::Runtime::EventManager::GoldEvent;
    PlayerPrefs::SetInt("Gold", 100);
    PlayerProfiles p;
    goldSeen.clear();
    EventManager::Instance().AddListener(EventDelegate<GoldEvent>(&OnGold));
    // Events carry the new total, not the change: 100 - 150 = -50, and a change of 0 still sends
    // -50. Assigning Gold directly sends nothing, so INT_MAX - 10 does not appear in goldSeen.
    p.ChangeGold(-150);  // callers check affordability; the profile does not clamp
    p.ChangeGold(0);
    p.Gold = INT_MAX - 10;
    p.ChangeGold(100);  // a reward near the limit saturates instead of overflowing
    EventManager::Instance().RemoveListener(EventDelegate<GoldEvent>(&OnGold));
    EXPECT_EQ(goldSeen, (std::vector<int>{-50, -50, INT_MAX}));
    p.ChangeGold(-INT_MAX);
    EXPECT_EQ(p.Gold, 0);
    p.DecreaseThemeLevel(GameType::Survivor);
    EXPECT_EQ(p.GetGameLevel(GameType::Survivor), 0);
    p.AddGameLevel(GameType::Survivor);
    p.AddGameLevel(GameType::Survivor);
    p.DecreaseThemeLevel(GameType::Survivor);
    EXPECT_EQ(p.GetGameLevel(GameType::Survivor), 1);
    p.GrenadeCount = 0;
    p.ResetGrenadeCount();
    EXPECT_EQ(p.GrenadeCount, 1);
}

TEST(PlayerPrefsExtension, EncodesAndDecodesIntegerLists) {
    using game::PlayerPrefsExtension;
    EXPECT_EQ(PlayerPrefsExtension::Encode({}), "");
    EXPECT_EQ(PlayerPrefsExtension::Encode({7}), "7");
    EXPECT_EQ(PlayerPrefsExtension::Encode({1, -20, 300}), "1,-20,300");
    // Empty text decodes to no list, not to an empty one, so an encoded {} does not read back as
    // {}. Spaces around a number and a leading plus are accepted.
    EXPECT_FALSE(PlayerPrefsExtension::Decode("").has_value());
    EXPECT_EQ(PlayerPrefsExtension::Decode("1,-20,300"), (std::vector<int>{1, -20, 300}));
    EXPECT_EQ(PlayerPrefsExtension::Decode(" 5 ,+6"), (std::vector<int>{5, 6}));
}

TEST(PlayerProfilesDate, FirstOpenIsIso8601AndReadsBack) {
    using namespace std::chrono;
    // This time has whole seconds, so the .250 text below matches only if its fraction is dropped.
    const auto t = sys_days(year(2026) / 2 / 28) + hours(23) + minutes(5) + seconds(9);
    EXPECT_EQ(PlayerProfiles::FormatDate(t), "2026-02-28T23:05:09Z");
    EXPECT_EQ(PlayerProfiles::ParseDate("2026-02-28T23:05:09Z"), t);
    EXPECT_EQ(PlayerProfiles::ParseDate("2026-02-28T23:05:09.250+00:00"), t);
    // In turn: no text, a day February lacks, a space in place of the T, no time zone, hour 24,
    // and text after the Z.
    for (const char* bad :
         {"", "2026-02-30T00:00:00Z", "2026-02-28 23:05:09", "2026-02-28T23:05:09",
          "2026-02-28T24:00:00Z", "2026-02-28T23:05:09Zjunk"})
        EXPECT_FALSE(PlayerProfiles::ParseDate(bad).has_value()) << bad;
}

}  // namespace
