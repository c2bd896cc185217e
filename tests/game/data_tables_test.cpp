/*
 * Loads the shipped JSON tables and maps through GameDataLoader, then damages copies of them and
 * checks the reported error. Each fault case gets its own AssetCopy, which is edited, loaded from
 * its root and deleted at the end of the scope, so no case sees another's damage and the shipped
 * files stay untouched. Errors read as file, field and reason, and are mostly compared from their
 * start, so the tail of a message may change freely. The tests at the end fill small data classes
 * in memory and need no files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/flow/data/game_data_loader.h"

namespace {

namespace fs = std::filesystem;
using game::GameData;
using game::GameDataLoader;
using Json = nlohmann::json;

// The build has to define this macro as the path of the directory that holds data/ and maps/.
const fs::path kAssets = BP_ASSETS_DIR;

// A file that cannot be opened or parsed makes parse throw, so a mistyped path in a case ends the
// test with an exception and cannot pass for the expected fault.
Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}

// The temporary stream closes at the end of the statement, so the text is on disk before the
// loader opens the file.
void WriteJson(const fs::path& p, const Json& j) {
    std::ofstream(p) << j.dump(1);
}

// A copy of the shipped data/ and maps/ that one case may damage.
class AssetCopy {
  public:
    AssetCopy() {
        static int n = 0;
        // The process id keeps test programs running at the same time apart, and the counter keeps
        // copies within one process apart: process 4211 makes bp_assets_4211_0, then
        // bp_assets_4211_1.
        root_ = fs::temp_directory_path() /
                ("bp_assets_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(root_);
        // Both directories keep their names under the new root, because the loader and the cases
        // address files relative to it, as in data/rifle_table.json.
        fs::copy(kAssets / "data", root_ / "data", fs::copy_options::recursive);
        fs::copy(kAssets / "maps", root_ / "maps", fs::copy_options::recursive);
    }
    // Removes the whole tree, so the path from root() must not be used after the object is gone.
    ~AssetCopy() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }
    // Reads the file, lets the callback change the parsed tree and writes all of it back. The
    // result is valid JSON whatever the callback does, so a syntax error cannot be made this way;
    // UnreadableFilesAreFaultsToo writes the raw text itself.
    void Edit(const std::string& file, const std::function<void(Json&)>& edit) {
        Json j = ReadJson(root_ / file);
        edit(j);
        WriteJson(root_ / file, j);
    }

  private:
    fs::path root_;
};

TEST(GameDataLoader, ShippedAssetsLoadClean) {
    GameData d;
    std::string error;
    ASSERT_TRUE(GameDataLoader::Load(kAssets, d, error)) << error;
    EXPECT_TRUE(error.empty());

    const auto& levels = d.mainGameData.rawLevelMainGames;
    ASSERT_GE(levels.size(), 30u);
    std::set<int> maps;
    std::set<std::string> layouts;
    std::set<game::ModeType> modes;
    for (const auto& l : levels) {
        maps.insert(l.MapId);
        modes.insert(l.ModeType);
        // at() throws if a level names a map that was not loaded. Layouts are counted by name and
        // apart from the ids, since several map ids may carry the same name.
        layouts.insert(d.maps.at(l.MapId).name);
        if (l.ModeType == game::ModeType::DeathMatch) {
            EXPECT_GT(l.KillTerrorist, 0);
        }
    }
    EXPECT_GE(layouts.size(), 6u);
    EXPECT_EQ(modes.size(), 3u);
    // Every level's map was found above, so equal counts mean that no loaded map goes unused by
    // the levels.
    EXPECT_EQ(d.maps.size(), maps.size());
    for (const auto& [type, list] : d.EnemyData.enemyInfoDict)
        EXPECT_GE(list.size(), 5u) << game::EnumName(type);

    // A shop worth visiting: some guns cost gold, some cost a video, and a win pays well
    // enough that the cheapest gold gun takes a few missions.
    int goldGuns = 0, videoGuns = 0, cheapest = 1 << 30;
    // The starting value of cheapest is larger than a plausible price. Without any gold gun it
    // would stay there and fail the upper bound below as well.
    for (const auto& r : d.RawRifleData.rawRifleDatas) {
        if (r.BuyType == game::BuyType::Gold) {
            ++goldGuns;
            cheapest = std::min(cheapest, r.Gold);
        }
        videoGuns += r.BuyType == game::BuyType::Video;
    }
    EXPECT_GE(goldGuns, 3);
    EXPECT_GE(videoGuns, 1);
    // The cheapest gold gun costs more than one reward and at most fifteen. With a reward of 100,
    // its price may lie from 101 to 1500.
    EXPECT_GT(cheapest, d.gameConfig.GoldReward);
    EXPECT_LE(cheapest, d.gameConfig.GoldReward * 3 * 5);
    // Rows are addressed by position, which works because the loader insists on enum order; a case
    // below swaps two rows to prove it.
    EXPECT_EQ(d.RawRifleData.rawRifleDatas[5].BuyType, game::BuyType::Free);  // MP7, the default
    EXPECT_EQ(d.RawPistolData.rawPistolDatas[0].BuyType, game::BuyType::Free);
}

// One way to damage the assets. The edit receives the parsed root of the file, whose path is
// relative to the copy, and the label shows up in the trace when the case fails.
struct BadCase {
    const char* what;
    const char* file;
    std::function<void(Json&)> edit;
    const char* message;  // expected start of the error
};

// Each case starts from intact assets and changes one thing, so the message can be tied to that
// change. The expected texts also lean on the shipped contents: rifle row 2 is AWM and row 3 is
// FAMAS, map 3 has five enemies, and level 1 is a C4 level. Changing those tables can mean
// changing the cases too.
TEST(GameDataLoader, FirstFaultNamesTheFileAndTheField) {
    const BadCase cases[] = {
        {"missing field", "data/game_config.json", [](Json& j) { j.erase("C4Time"); },
         "data/game_config.json: C4Time: missing"},
        {"wrong type", "data/rifle_table.json",
         [](Json& j) { j["rawRifleDatas"][0]["Gold"] = "lots"; },
         "data/rifle_table.json: rawRifleDatas[0].Gold: expected a whole number"},
        {"a shop gun with a magazine of its own", "data/rifle_table.json",
         [](Json& j) { j["rawRifleDatas"][6]["Ammo"] = 32; },
         "data/rifle_table.json: rawRifleDatas[6].Ammo: a gun's magazine is the Ammo of its kind "
         "in data/weapon_table.json"},
        {"a shop pistol with a magazine of its own", "data/pistol_table.json",
         [](Json& j) { j["rawPistolDatas"][1]["Ammo"] = 7; },
         "data/pistol_table.json: rawPistolDatas[1].Ammo: a gun's magazine"},
        {"a shop gun with a damage of its own", "data/rifle_table.json",
         [](Json& j) { j["rawRifleDatas"][7]["Damage"] = 27; },
         "data/rifle_table.json: rawRifleDatas[7].Damage: a gun's damage is the Damage of its "
         "kind in data/weapon_table.json"},
        {"a shop pistol with a damage of its own", "data/pistol_table.json",
         [](Json& j) { j["rawPistolDatas"][1]["Damage"] = 55; },
         "data/pistol_table.json: rawPistolDatas[1].Damage: a gun's damage"},
        {"row out of enum order", "data/rifle_table.json",
         [](Json& j) { std::swap(j["rawRifleDatas"][2], j["rawRifleDatas"][3]); },
         "data/rifle_table.json: rawRifleDatas[2].Rifle: expected AWM here, found FAMAS"},
        {"row missing", "data/weapon_table.json", [](Json& j) { j["rawWeaponDatas"].erase(7); },
         "data/weapon_table.json: rawWeaponDatas: has 7 rows; expected one per member, 8"},
        {"pistol row extra", "data/pistol_table.json",
         [](Json& j) { j["rawPistolDatas"].push_back(j["rawPistolDatas"][0]); },
         "data/pistol_table.json: rawPistolDatas[2]: one row too many"},
        {"unknown enum name", "data/level_table.json",
         [](Json& j) { j["rawLevelMainGames"][3]["ModeType"] = "Bomb"; },
         "data/level_table.json: rawLevelMainGames[3].ModeType: \"Bomb\" is not a ModeType"},
        {"deathmatch without a kill target", "data/level_table.json",
         [](Json& j) { j["rawLevelMainGames"][2]["KillTerrorist"] = 0; },
         "data/level_table.json: rawLevelMainGames[2].KillTerrorist: a DeathMatch level needs"},
        {"too few levels for random replays", "data/level_table.json",
         [](Json& j) {
             // Rows 0 to 4 remain, which is where the 5 in the message comes from. They are left
             // as they were, so the number of rows is the only fault.
             auto& rows = j["rawLevelMainGames"];
             rows.erase(rows.begin() + 5, rows.end());
         },
         "data/level_table.json: rawLevelMainGames: has 5 rows"},
        {"level names a missing map", "data/level_table.json",
         [](Json& j) { j["rawLevelMainGames"][4]["MapId"] = 99; },
         "data/level_table.json: rawLevelMainGames[4].MapId: map 99 has no file "
         "maps/MainGame_99.json"},
        {"bomb level on a map without a bomb", "maps/MainGame_1.json",
         [](Json& j) { j["bomb"] = nullptr; }, "maps/MainGame_1.json: bomb: missing, but level 1"},
        {"hostage level on a map without a hostage", "maps/MainGame_2.json",
         [](Json& j) { j.erase("hostage"); },
         "maps/MainGame_2.json: hostage: missing, but level 2"},
        {"a hostage on a bomb level's map", "maps/MainGame_1.json",
         [](Json& j) {
             // Each inner pair starts with a string, so the JSON library builds an object from the
             // outer braces, while the triples of numbers become arrays. The entry has its
             // position, facing and trigger filled in, so the complaint is about its presence and
             // not about a field.
             j["hostage"] = {{"position", {10, 0, 0}}, {"facing", 0}, {"trigger", {2, 2, 2}}};
         },
         "maps/MainGame_1.json: hostage: present, but level 1 (rawLevelMainGames[0]) is a C4 "
         "level"},
        {"a bomb on a deathmatch level's map", "maps/MainGame_3.json",
         [](Json& j) {
             // Filled in like the hostage above, so the level's mode is what rules it out.
             j["bomb"] = {{"position", {10, 0, 0}}, {"facing", 0}, {"trigger", {2, 2, 2}}};
         },
         "maps/MainGame_3.json: bomb: present, but level 3 (rawLevelMainGames[2]) is a "
         "DeathMatch level"},
        {"more kills asked than enemies", "data/level_table.json",
         [](Json& j) { j["rawLevelMainGames"][2]["KillTerrorist"] = 40; },
         "data/level_table.json: rawLevelMainGames[2].KillTerrorist: 40 kills asked, but "
         "maps/MainGame_3.json has only 5 enemies"},
        {"enemy type outside the table", "maps/MainGame_1.json",
         [](Json& j) { j["enemies"][1]["type"] = "Tank"; },
         "maps/MainGame_1.json: enemies[1].type: \"Tank\" is not a EnemyType member"},
        {"enemy level outside the table", "maps/MainGame_1.json",
         [](Json& j) { j["enemies"][0]["level"] = 5; },
         "maps/MainGame_1.json: enemies[0].level: Pistol 5 is not in data/enemy_table.json"},
        {"enemy type without rows", "data/enemy_table.json",
         [](Json& j) {
             auto& rows = j["rawEnemys"];
             // Goes from the last row to the first, because erasing a row shifts those after it,
             // which have been visited by then. The index is compared before it is decremented, so
             // with three rows it takes 2, 1 and 0 and the unsigned value does not wrap inside the
             // loop.
             for (size_t i = rows.size(); i-- > 0;)
                 if (rows[i]["EnemyType"] == "Sniper2") rows.erase(i);
         },
         "data/enemy_table.json: rawEnemys: has no row of EnemyType Sniper2"},
        {"dictionary missing a member", "data/game_config.json",
         [](Json& j) { j["rifleNameDict"].erase("SCOUT"); },
         "data/game_config.json: rifleNameDict.SCOUT: missing"},
        {"shop gun turned into a knife", "data/game_config.json",
         [](Json& j) { j["convertRifleToWeaponType"]["UZI"] = "KnifeBase"; },
         "data/game_config.json: convertRifleToWeaponType.UZI: KnifeBase is not a firearm"},
        {"shake pause longer than the shake", "data/game_config.json",
         [](Json& j) { j["weaponShakeDict"]["AWM"]["DelayBetweenShakes"] = 1.0; },
         "data/game_config.json: weaponShakeDict.AWM.DelayBetweenShakes: must not exceed Time"},
        {"a gun without a picture", "data/sprite_collection.json",
         [](Json& j) { j["rewards"]["Rifle"].erase(9); },
         "data/sprite_collection.json: rewards.Rifle: has 9 sprites"},
        {"a skin missing", "data/material_collection.json",
         [](Json& j) { j["skinDicts"].erase("Skin4"); },
         "data/material_collection.json: skinDicts.Skin4: missing"},
        {"an effect missing", "data/object_pool.json", [](Json& j) { j["effects"].erase(2); },
         "data/object_pool.json: effects: has 2 templates"},
        {"intensity out of range", "data/vibration.json",
         [](Json& j) { j["VibraUnits"]["win"]["intensity"] = 1.5; },
         "data/vibration.json: VibraUnits.win.intensity: 1.5 is outside 0..1"},
    };
    // A marker that a successful load would overwrite. Each case starts from a copy of it, so
    // finding -7 afterwards shows that the failed load did not write there.
    GameData sentinel;
    sentinel.gameConfig.C4Time = -7;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        AssetCopy copy;
        copy.Edit(c.file, c.edit);
        GameData d = sentinel;
        std::string error;
        EXPECT_FALSE(GameDataLoader::Load(copy.root(), d, error));
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. Any other error gives npos, and the full text is printed.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(d.gameConfig.C4Time, -7);  // a failed load leaves the target alone
        // Looked at beside the marker because a loader that stored table after table could have
        // filled in the levels before it met a fault in a later file.
        EXPECT_TRUE(d.mainGameData.rawLevelMainGames.empty());
    }
}

TEST(GameDataLoader, UnreadableFilesAreFaultsToo) {
    {
        AssetCopy copy;
        // Opening the stream empties the copied file, which then holds only an object that is cut
        // off. The message has (file) in place of a field name, since the fault belongs to the
        // file as a whole.
        std::ofstream(copy.root() / "data/vibration.json") << "{ \"VibraUnits\": { ";
        GameData d;
        std::string error;
        EXPECT_FALSE(GameDataLoader::Load(copy.root(), d, error));
        // The prefix stops before the byte offset, so the exact place where the parser gives up is
        // not fixed here.
        EXPECT_EQ(error.rfind("data/vibration.json: (file): not valid JSON at byte", 0), 0u)
            << error;
    }
    {
        AssetCopy copy;
        // A file that is not there gets a message of its own, different from the one for broken
        // JSON.
        fs::remove(copy.root() / "data/pistol_table.json");
        GameData d;
        std::string error;
        EXPECT_FALSE(GameDataLoader::Load(copy.root(), d, error));
        EXPECT_EQ(error.rfind("data/pistol_table.json: (file): cannot be read", 0), 0u) << error;
    }
    {
        AssetCopy copy;
        // This text parses, but its top level is an array. The error holds no varying part, so it
        // is compared in full.
        std::ofstream(copy.root() / "data/level_table.json") << "[1, 2, 3]";
        GameData d;
        std::string error;
        EXPECT_FALSE(GameDataLoader::Load(copy.root(), d, error));
        EXPECT_EQ(error, "data/level_table.json: (file): the top level must be a JSON object");
    }
}

TEST(EnemyData, UpdateDataGivesEveryTypeAListInTableOrder) {
    game::EnemyData e;
    // A row starts with type, Id, level and Hp. The AK47 row stands between the two Knife rows, so
    // the Knife list has to gather rows that are not neighbours and keep their order.
    e.rawEnemyData.rawEnemys = {{game::EnemyType::Knife, 1, 0, 100, 10},
                                {game::EnemyType::AK47, 2, 0, 120, 12},
                                {game::EnemyType::Knife, 3, 1, 150, 15}};
    e.UpdateData();
    // Types without a row get an empty list too. The size has to be checked before the lookups
    // below, because operator[] would add a missing type itself and hide the gap.
    ASSERT_EQ(e.enemyInfoDict.size(), 12u);
    EXPECT_TRUE(e.enemyInfoDict[game::EnemyType::Grenade].empty());
    ASSERT_EQ(e.enemyInfoDict[game::EnemyType::Knife].size(), 2u);
    EXPECT_EQ(e.enemyInfoDict[game::EnemyType::Knife][1].Hp, 150);
    EXPECT_EQ(e.Find(game::EnemyType::Knife, 1)->Id, 3);
    // The Knife rows cover levels 0 and 1, so level 2 gives null and does not fall back to the
    // last row. A type whose list is empty gives null as well.
    EXPECT_EQ(e.Find(game::EnemyType::Knife, 2), nullptr);
    EXPECT_EQ(e.Find(game::EnemyType::Grenade, 0), nullptr);
}

TEST(SpriteCollection, RewardSpriteLookup) {
    game::SpriteCollection s;
    s.rewards[game::RewardType::Gold] = {"gold0", "gold1"};
    s.rewards[game::RewardType::Rifle] = {"r0", "r1", "r2"};
    // Gold ignores the index: 5 gives the first sprite, where clamping would give gold1. Rifle
    // uses the index and clamps it to the last sprite, so 7 in a list of three gives r2. A reward
    // type without a list gives null.
    EXPECT_EQ(*s.GetSpriteReward(game::RewardType::Gold, 5), "gold0");
    EXPECT_EQ(*s.GetSpriteReward(game::RewardType::Rifle, 1), "r1");
    EXPECT_EQ(*s.GetSpriteReward(game::RewardType::Rifle, 7), "r2");
    EXPECT_EQ(s.GetSpriteReward(game::RewardType::Pistol, 0), nullptr);
}

TEST(VibrationData, PlaysOnlyWhenSwitchedOnAndKnown) {
    game::VibrationData v;
    v.VibraUnits[game::VibraType::win] = {0.8f, 0.6f, 0.4f, "Success", false, false};
    int played = 0;
    // The player is static and outlives this test, while the lambda refers to a local counter. It
    // has to be cleared before the test returns, or a later vibration would write to a dead
    // variable.
    game::VibrationData::SetHapticPlayer([&](const game::VibraUnit& u) {
        ++played;
        EXPECT_FLOAT_EQ(u.intensity, 0.8f);
    });
    v.SetVibra(game::VibraType::win);
    v.SetVibra(game::VibraType::all);  // no unit for it
    EXPECT_EQ(played, 1);
    // Flips the switch and returns the new state. A fresh object starts switched on, so the first
    // call turns it off and the next request leaves the count at 1.
    EXPECT_FALSE(v.ChangeVibra());
    v.SetVibra(game::VibraType::win);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(v.ChangeVibra());
    game::VibrationData::SetHapticPlayer(nullptr);
}

TEST(GameConfig, RemoteValuesReachTheAdvertisingConfiguration) {
    game::GameConfig c;
    // Both start at -1, so a result of 0 shows that the call wrote the value and did not just
    // leave it alone.
    int interval = -1, afterReward = -1;
    c.GetRemoteConfig(
        [](std::string_view key) {
            // Answers two keys with 4 and 25 and the others with 0, so a key that is absent
            // remotely arrives as zero.
            return key == "inter_start_level" ? 4 : key == "inter_after_reward_time" ? 25 : 0;
        },
        interval, afterReward);
    EXPECT_EQ(c.inter_start_level, 4);
    EXPECT_EQ(c.inter_after_reward_time, 25);
    EXPECT_EQ(afterReward, 25);
    EXPECT_EQ(c.inter_capping, 0);  // missing remotely
    EXPECT_EQ(interval, 0);
}

}  // namespace
