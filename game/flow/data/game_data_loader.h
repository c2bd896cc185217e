#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "game/flow/data/data_reader.h"
#include "game/flow/data/game_data.h"

namespace game {

// Loads assets/data and the maps the level table names, and checks them, alone and against
// each other: rows in enum order, every level's map present and fit for its mode, every
// placed enemy in the enemy table. A shop gun's magazine is not in the shop tables: the
// loader fills it from the weapon table row of the gun's kind. The first fault gives one message
// naming the file and the field, e.g. "data/rifle_table.json: rawRifleDatas[3].Rifle: ...".
class GameDataLoader {
  public:
    // File names inside <assets>/data.
    static constexpr std::string_view kGameConfig = "game_config.json";
    static constexpr std::string_view kLevels = "level_table.json";
    static constexpr std::string_view kRifles = "rifle_table.json";
    static constexpr std::string_view kPistols = "pistol_table.json";
    static constexpr std::string_view kWeapons = "weapon_table.json";
    static constexpr std::string_view kEnemies = "enemy_table.json";
    static constexpr std::string_view kPlayer = "player_table.json";
    static constexpr std::string_view kSprites = "sprite_collection.json";
    static constexpr std::string_view kMaterials = "material_collection.json";
    static constexpr std::string_view kObjectPool = "object_pool.json";
    static constexpr std::string_view kVibration = "vibration.json";

    // `assetsDir` holds data/ and maps/. True with `out` filled; false with `error` set and
    // `out` unchanged.
    static bool Load(const std::filesystem::path& assetsDir, GameData& out, std::string& error);

    // One document each, for tools and tests; faults go to `reader`.
    static void ParseGameConfig(const DataReader::Json& doc, GameConfig& out, DataReader& r);
    static void ParseLevels(const DataReader::Json& doc, RawLevelMainGameData& out, DataReader& r);
    static void ParseRifles(const DataReader::Json& doc, RawRifleDataData& out, DataReader& r);
    static void ParsePistols(const DataReader::Json& doc, RawPistolDataData& out, DataReader& r);
    static void ParseWeapons(const DataReader::Json& doc, RawWeaponDataData& out, DataReader& r);
    static void ParseEnemies(const DataReader::Json& doc, EnemyData& out, DataReader& r);
    static void ParsePlayer(const DataReader::Json& doc, RawPlayerData& out, DataReader& r);
    static void ParseSprites(const DataReader::Json& doc, SpriteCollection& out, DataReader& r);
    static void ParseMaterials(const DataReader::Json& doc, MaterialCollection& out, DataReader& r);
    static void ParseObjectPool(const DataReader::Json& doc, ObjectPool& out, DataReader& r);
    static void ParseVibration(const DataReader::Json& doc, VibrationData& out, DataReader& r);

    // The levels against their maps and the maps against the enemy table; `maps` holds every
    // map the levels name. Returns the first fault's message, empty when all fit.
    static std::string CheckLevelsAndMaps(const RawLevelMainGameData& levels,
                                          const std::map<int, MapData>& maps,
                                          const EnemyData& enemies);
};

}  // namespace game
