/*
 * Loads the content tables and maps, checks them and hands them over as one GameData, or reports
 * the first fault. Load runs each table through LoadOne, which gives the file its own DataReader
 * and calls the matching Parse function; those return nothing and signal trouble through the
 * reader. Once the tables are in, ShopStatsFromKinds copies gun stats from the weapon table, the
 * maps named by levels are loaded, and CheckLevelsAndMaps compares levels, maps and enemies. The
 * order matters, because the later steps rely on the row checks made while parsing.
 */
#include "game/flow/data/game_data_loader.h"

#include <fmt/format.h>

#include <set>

#include "game/flow/data/map_loader.h"

namespace game {
namespace {

using Json = DataReader::Json;
// Upper bound shared by many table numbers. It is far below the int limit, so a GoldReward at the
// bound still fits when tripled.
constexpr int kMaxStat = 1000000;

// The rows of a per-weapon table are read by position, so row i must be member i and the
// table must have exactly one row per member.
template <class E>
E OrderedKey(const Json& row, const std::string& path, std::string_view field, size_t index,
             DataReader& r) {
    // An unknown name makes Enum record a fault and return E{}, so both tests below ask ok()
    // first. The surplus-row test must precede the order test, whose message turns the index into
    // a member name: with 5 members, index 5 has no name. A row holding member 2 at index 1 is
    // reported as out of order.
    const E e = r.Enum<E>(row, path, field);
    if (r.ok() && index >= static_cast<size_t>(EnumCount<E>()))
        r.Fail(path, fmt::format("one row too many; the table has one row per member, {}",
                                 EnumCount<E>()));
    else if (r.ok() && static_cast<size_t>(e) != index)
        r.Fail(DataReader::Join(path, field),
               fmt::format("expected {} here, found {} (rows follow the enum order)",
                           EnumName(static_cast<E>(index)), EnumName(e)));
    return e;
}

template <class E>
void ExactRowCount(size_t count, std::string_view key, DataReader& r) {
    // OrderedKey catches a surplus row, so this finds a table that ends early. After a fault the
    // list is short because Rows stopped, which is why ok() comes first.
    if (r.ok() && count != static_cast<size_t>(EnumCount<E>()))
        r.Fail(key, fmt::format("has {} rows; expected one per member, {}", count, EnumCount<E>()));
}

std::vector<std::string> Names(const Json& doc, std::string_view path, std::string_view key,
                               DataReader& r) {
    std::vector<std::string> out;
    const Json* list = r.Array(doc, path, key);
    if (!list) return out;
    const std::string lpath = DataReader::Join(path, key);
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& v = (*list)[i];
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            r.Fail(DataReader::Index(lpath, i), "expected a name");
        else
            out.push_back(v.get<std::string>());
    }
    return out;
}

std::string NameValue(const Json& v, const std::string& path, DataReader& r) {
    // Works on a value rather than a key, for use on dictionary values and list entries. The type
    // test comes first because get_ref throws on a value that is not a string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        r.Fail(path, "expected a name");
        return {};
    }
    return v.get<std::string>();
}

bool IsFirearm(WeaponType w) {
    // Depends on the numbering of WeaponType: 3 to 7 are five members, as many as the message in
    // ParseGameConfig lists. Reordering the enum means changing this range as well.
    return ToInt(w) >= 3 && ToInt(w) <= 7;
}

// A shop gun's magazine and damage are its in-hand kind's (the weapon table's Ammo and Damage):
// the numbers the shop's stats, the HUD's slot, every refill and every hit show, so the shop
// tables do not repeat them.
void RejectKindStats(const Json& row, const std::string& path, DataReader& r) {
    for (const char* field : {"Ammo", "Damage"})
        if (r.ok() && r.Has(row, field))
            r.Fail(DataReader::Join(path, field),
                   fmt::format("a gun's {} is the {} of its kind in data/{}; remove it here",
                               field == std::string_view("Ammo") ? "magazine" : "damage", field,
                               GameDataLoader::kWeapons));
}

// The rifle and pistol tables of the shop: the same columns, keyed by their own gun enum.
template <class E, class Row>
void ShopGunRows(const Json& doc, std::string_view key, std::string_view gunField, E Row::*gun,
                 std::vector<Row>& rows, DataReader& r) {
    rows.clear();
    r.Rows(doc, key, [&](const Json& row, const std::string& p, size_t i) {
        Row d;
        d.*gun = OrderedKey<E>(row, p, gunField, i, r);
        d.BuyType = r.Enum<BuyType>(row, p, "BuyType");
        d.Gold = r.Int(row, p, "Gold", 0, kMaxStat);
        d.Gem = r.Int(row, p, "Gem", 0, kMaxStat);
        // Ammo and Damage are not set here; ShopStatsFromKinds fills them after the weapon table
        // is loaded.
        RejectKindStats(row, p, r);
        d.Speed = r.Int(row, p, "Speed", 0, kMaxStat);
        rows.push_back(d);
    });
    ExactRowCount<E>(rows.size(), key, r);
}

// Fills each shop gun's Ammo and Damage from the weapon table row of the kind it converts to.
void ShopStatsFromKinds(GameData& d) {
    // Indexing by enum value works because ParseWeapons accepted exactly one row per member, in
    // enum order: the kind with value 4 is row 4.
    const auto& weapons = d.RawWeaponDataData.rawWeaponDatas;
    for (RawRifleData& row : d.RawRifleData.rawRifleDatas) {
        // at() throws on a missing key, but the conversion dictionary was read with requireAll, so
        // each gun has an entry.
        const auto& kind = weapons[size_t(d.gameConfig.convertRifleToWeaponType.at(row.Rifle))];
        row.Ammo = kind.Ammo;
        row.Damage = kind.Damage;
    }
    for (RawPistolData& row : d.RawPistolData.rawPistolDatas) {
        const auto& kind = weapons[size_t(d.gameConfig.convertPistolToWeaponType.at(row.Pistol))];
        row.Ammo = kind.Ammo;
        row.Damage = kind.Damage;
    }
}

template <class T>
bool LoadOne(const std::filesystem::path& dataDir, std::string_view file, T& out,
             void (*parse)(const Json&, T&, DataReader&), std::string& error) {
    // The reader is new for each file, so a fault in one table cannot silence reads of another.
    DataReader r("data/" + std::string(file));
    Json doc;
    // A document that failed to load is not parsed. Parsers return nothing, so ok() afterwards
    // covers syntax and content faults alike; error is written only on failure.
    if (r.LoadFile(dataDir / file, doc)) parse(doc, out, r);
    if (r.ok()) return true;
    error = r.error();
    return false;
}

}  // namespace

void GameDataLoader::ParseGameConfig(const Json& doc, GameConfig& c, DataReader& r) {
    c.isHideUI = r.Bool(doc, "", "isHideUI");
    auto name = [&](const Json& v, const std::string& p) { return NameValue(v, p, r); };
    // The last argument is requireAll: the name dictionaries need an entry for every member of
    // their enum, while weaponShakeDict below may omit weapons.
    r.Dict(doc, "", "weaponNameDict", c.weaponNameDict, name, true);
    r.Dict(doc, "", "pistolNameDict", c.pistolNameDict, name, true);
    r.Dict(doc, "", "rifleNameDict", c.rifleNameDict, name, true);
    // ShopStatsFromKinds copies magazine and damage from the weapon chosen here, so a kind that is
    // not a gun is refused.
    auto firearm = [&](const Json& v, const std::string& p) {
        const WeaponType w = r.EnumValue<WeaponType>(v, p);
        if (r.ok() && !IsFirearm(w))
            r.Fail(p, fmt::format("{} is not a firearm (PistolBase, AK47, P90, AWM or MP7)",
                                  EnumName(w)));
        return w;
    };
    r.Dict(doc, "", "convertRifleToWeaponType", c.convertRifleToWeaponType, firearm, true);
    r.Dict(doc, "", "convertPistolToWeaponType", c.convertPistolToWeaponType, firearm, true);
    r.Dict(
        doc, "", "weaponShakeDict", c.weaponShakeDict,
        [&](const Json& v, const std::string& p) {
            CameraShakeInfo s;
            s.Time = r.Float(v, p, "Time", 0.f, 5.f);
            s.Distance = r.Float(v, p, "Distance", 0.f, 2.f);
            s.DelayBetweenShakes = r.Float(v, p, "DelayBetweenShakes", 0.f, 5.f);
            // Equal values pass; a Time of 0.1 with a delay of 0.2 fails, as the shake would be
            // over before its second offset was due.
            if (r.ok() && s.DelayBetweenShakes > s.Time)
                r.Fail(DataReader::Join(p, "DelayBetweenShakes"), "must not exceed Time");
            return s;
        },
        false);
    r.Dict(doc, "", "modeName", c.modeName, name, true);
    c.C4Time = r.Int(doc, "", "C4Time", 1, 3600);
    c.C4TimeStart = r.Int(doc, "", "C4TimeStart", 1, 3600);
    c.GoldReward = r.Int(doc, "", "GoldReward", 0, kMaxStat);
    c.fieldCameraNormal = r.Float(doc, "", "fieldCameraNormal", 10.f, 120.f);
    c.fieldCameraZoome = r.Float(doc, "", "fieldCameraZoome", 5.f, 120.f);
    c.walkSpeed = r.Float(doc, "", "walkSpeed", 0.1f, 50.f);
    c.runSpeed = r.Float(doc, "", "runSpeed", 0.1f, 50.f);
    c.inter_start_level = r.Int(doc, "", "inter_start_level", 0, kMaxStat);
    c.inter_capping = r.Int(doc, "", "inter_capping", 0, kMaxStat);
    c.inter_after_reward_time = r.Int(doc, "", "inter_after_reward_time", 0, kMaxStat);
    c.checkInternet = r.Bool(doc, "", "checkInternet");
}

void GameDataLoader::ParseLevels(const Json& doc, RawLevelMainGameData& out, DataReader& r) {
    out.rawLevelMainGames.clear();
    r.Rows(doc, "rawLevelMainGames", [&](const Json& row, const std::string& p, size_t) {
        RawLevelMainGame l;
        l.LevelID = r.Int(row, p, "LevelID", 1, kMaxStat);
        l.MapId = r.Int(row, p, "MapId", 0, kMaxStat);
        l.ModeType = r.Enum<ModeType>(row, p, "ModeType");
        // The range allows zero because the other modes are not held to a kill count; DeathMatch
        // gets its own minimum below.
        l.KillTerrorist = r.Int(row, p, "KillTerrorist", 0, 1000);
        if (r.ok() && l.ModeType == ModeType::DeathMatch && l.KillTerrorist < 1)
            r.Fail(DataReader::Join(p, "KillTerrorist"), "a DeathMatch level needs at least 1");
        out.rawLevelMainGames.push_back(l);
    });
    // Levels past the table replay a random row from the sixth on.
    if (r.ok() && out.rawLevelMainGames.size() < 6)
        r.Fail("rawLevelMainGames",
               fmt::format("has {} rows; at least 6 are needed", out.rawLevelMainGames.size()));
}

void GameDataLoader::ParseRifles(const Json& doc, RawRifleDataData& out, DataReader& r) {
    ShopGunRows(doc, "rawRifleDatas", "Rifle", &RawRifleData::Rifle, out.rawRifleDatas, r);
}

void GameDataLoader::ParsePistols(const Json& doc, RawPistolDataData& out, DataReader& r) {
    ShopGunRows(doc, "rawPistolDatas", "Pistol", &RawPistolData::Pistol, out.rawPistolDatas, r);
}

void GameDataLoader::ParseWeapons(const Json& doc, RawWeaponDataData& out, DataReader& r) {
    out.rawWeaponDatas.clear();
    r.Rows(doc, "rawWeaponDatas", [&](const Json& row, const std::string& p, size_t i) {
        RawWeaponData d;
        d.WeaponType = OrderedKey<WeaponType>(row, p, "WeaponType", i, r);
        d.Ammo = r.Int(row, p, "Ammo", 1, 1000);
        d.Damage = r.Int(row, p, "Damage", 0, kMaxStat);
        out.rawWeaponDatas.push_back(d);
    });
    ExactRowCount<WeaponType>(out.rawWeaponDatas.size(), "rawWeaponDatas", r);
}

void GameDataLoader::ParseEnemies(const Json& doc, EnemyData& out, DataReader& r) {
    out.rawEnemyData.rawEnemys.clear();
    r.Rows(doc, "rawEnemys", [&](const Json& row, const std::string& p, size_t) {
        RawEnemy e;
        e.EnemyType = r.Enum<EnemyType>(row, p, "EnemyType");
        e.Id = r.Int(row, p, "Id", 0, kMaxStat);
        e.Lv = r.Int(row, p, "Lv", 0, 1000);
        e.Hp = r.Int(row, p, "Hp", 1, kMaxStat);
        e.Damage = r.Int(row, p, "Damage", 0, kMaxStat);
        out.rawEnemyData.rawEnemys.push_back(e);
    });
    // The rows must be grouped before the check below, which looks at the lists per type.
    // UpdateData creates a list for each type, so a type without rows shows up as an empty one.
    out.UpdateData();
    // Once this passes, level 0 exists for each enemy type.
    for (int t = 0; t < EnumCount<EnemyType>() && r.ok(); ++t)
        if (out.enemyInfoDict[static_cast<EnemyType>(t)].empty())
            r.Fail("rawEnemys",
                   fmt::format("has no row of EnemyType {}", EnumName(static_cast<EnemyType>(t))));
}

void GameDataLoader::ParsePlayer(const Json& doc, RawPlayerData& out, DataReader& r) {
    out.rawPlayers.clear();
    r.Rows(doc, "rawPlayers", [&](const Json& row, const std::string& p, size_t) {
        RawPlayer pl;
        pl.Hp = r.Int(row, p, "Hp", 1, kMaxStat);
        pl.Shield = r.Int(row, p, "Shield", 0, kMaxStat);
        out.rawPlayers.push_back(pl);
    });
}

void GameDataLoader::ParseSprites(const Json& doc, SpriteCollection& s, DataReader& r) {
    // Sprites are held by name only; this checks that names are given, not that a picture exists
    // for them.
    s.cartonBoxSp = r.String(doc, "", "cartonBoxSp");
    s.humanSp = r.String(doc, "", "humanSp");
    s.youLoseSp = r.String(doc, "", "youLoseSp");
    s.youDieSp = r.String(doc, "", "youDieSp");
    s.goldSp = r.String(doc, "", "goldSp");
    s.gemSp = r.String(doc, "", "gemSp");
    s.botIcons = Names(doc, "", "botIcons", r);
    s.objectTargets = Names(doc, "", "objectTargets", r);
    s.playerMonsters = Names(doc, "", "playerMonsters", r);
    s.gameImages = Names(doc, "", "gameImages", r);
    s.itemRewards = Names(doc, "", "itemRewards", r);
    s.boosterItems = Names(doc, "", "boosterItems", r);
    s.modeGameFake = Names(doc, "", "modeGameFake", r);
    r.Dict(
        doc, "", "rewards", s.rewards,
        [&](const Json& v, const std::string& p) {
            std::vector<std::string> list;
            // Indexing a text or a number by position throws, so the type is checked before the
            // loop.
            if (!v.is_array()) {
                r.Fail(p, "expected a list of names");
                return list;
            }
            for (size_t i = 0; i < v.size() && r.ok(); ++i)
                list.push_back(NameValue(v[i], DataReader::Index(p, i), r));
            return list;
        },
        true);
    // The shop shows the picture of weapon i from rewards[Rifle][i] and rewards[Pistol][i].
    auto count = [&](RewardType t, size_t want) {
        // Fewer sprites than members would leave the last guns without a picture; extra ones are
        // accepted. With 4 rifles, a list of 3 is a fault and one of 5 passes.
        const auto& list = s.rewards[t];
        if (r.ok() && list.size() < want)
            r.Fail(DataReader::Join("rewards", EnumName(t)),
                   fmt::format("has {} sprites; expected at least {}", list.size(), want));
    };
    count(RewardType::Gold, 1);
    count(RewardType::Rifle, EnumCount<Rifle>());
    count(RewardType::Pistol, EnumCount<Pistol>());
}

void GameDataLoader::ParseMaterials(const Json& doc, MaterialCollection& m, DataReader& r) {
    r.Dict(
        doc, "", "skys", m.skys,
        [&](const Json& v, const std::string& p) {
            SkyInfo s;
            s.mat_sky = r.String(v, p, "mat_sky");
            s.Indentify_light = r.Float(v, p, "Indentify_light", 0.f, 8.f);
            return s;
        },
        false);
    // Unlike the skies above, which may leave members out, this dictionary needs a name for each
    // member of its key enum.
    r.Dict(
        doc, "", "skinDicts", m.skinDicts,
        [&](const Json& v, const std::string& p) { return NameValue(v, p, r); }, true);
}

void GameDataLoader::ParseObjectPool(const Json& doc, ObjectPool& o, DataReader& r) {
    o.playerPrefab = r.String(doc, "", "playerPrefab");
    o.DamageNumbers = r.String(doc, "", "DamageNumbers");
    o.effects = Names(doc, "", "effects", r);
    // The entries are plain names without their EffectType, so the count is the one thing
    // compared.
    if (r.ok() && o.effects.size() != static_cast<size_t>(EnumCount<EffectType>()))
        r.Fail("effects", fmt::format("has {} templates; expected one per EffectType, {}",
                                      o.effects.size(), EnumCount<EffectType>()));
}

void GameDataLoader::ParseVibration(const Json& doc, VibrationData& v, DataReader& r) {
    r.Dict(
        doc, "", "VibraUnits", v.VibraUnits,
        [&](const Json& u, const std::string& p) {
            VibraUnit unit;
            unit.intensity = r.Float(u, p, "intensity", 0.f, 1.f);
            unit.sharpness = r.Float(u, p, "sharpness", 0.f, 1.f);
            unit.duration = r.Float(u, p, "duration", 0.f, 10.f);
            unit.HapticTypes = r.String(u, p, "HapticTypes");
            unit.mono = r.Bool(u, p, "mono");
            unit.alsoBunble = r.Bool(u, p, "alsoBunble");
            return unit;
        },
        false);
    // Not read from the file but set on each parse.
    v.isActive = true;
}

// Returns an empty text when levels, maps and enemies agree, else the first mismatch. The first
// pass checks each level against its map; the second checks each map's enemies against the stat
// table. Messages name the file to correct: the level table for a bad MapId or KillTerrorist, the
// map file for a bomb, hostage or enemy.
std::string GameDataLoader::CheckLevelsAndMaps(const RawLevelMainGameData& levels,
                                               const std::map<int, MapData>& maps,
                                               const EnemyData& enemies) {
    const std::string levelFile = "data/" + std::string(kLevels);
    for (size_t i = 0; i < levels.rawLevelMainGames.size(); ++i) {
        const RawLevelMainGame& l = levels.rawLevelMainGames[i];
        const std::string row = DataReader::Index("rawLevelMainGames", i);
        // Load skips a map whose file is absent, so the gap is reported here, where the row that
        // asks for the map is known.
        const auto it = maps.find(l.MapId);
        if (it == maps.end())
            return fmt::format("{}: {}.MapId: map {} has no file {}", levelFile, row, l.MapId,
                               MapLoader::Label(l.MapId));
        // A map can serve several levels and is checked against each. Since a bomb is required by
        // C4 and refused by the other modes, one map cannot serve both a C4 level and a Hostage
        // level.
        const MapData& m = it->second;
        const std::string mapFile = MapLoader::Label(l.MapId);
        if (l.ModeType == ModeType::C4 && !m.bomb)
            return fmt::format("{}: bomb: missing, but level {} ({}) is a C4 level on this map",
                               mapFile, l.LevelID, row);
        if (l.ModeType == ModeType::Hostage && !m.hostage)
            return fmt::format(
                "{}: hostage: missing, but level {} ({}) is a Hostage level on this map", mapFile,
                l.LevelID, row);
        // The bomb and the hostage win their mission when the player stands at them, in any
        // mode; on a map of another mode they would end the wrong mission with a victory.
        if (l.ModeType != ModeType::C4 && m.bomb)
            return fmt::format(
                "{}: bomb: present, but level {} ({}) is a {} level; only C4 maps carry one",
                mapFile, l.LevelID, row, EnumName(l.ModeType));
        if (l.ModeType != ModeType::Hostage && m.hostage)
            return fmt::format(
                "{}: hostage: present, but level {} ({}) is a {} level; only Hostage maps carry "
                "one",
                mapFile, l.LevelID, row, EnumName(l.ModeType));
        // The cast loses nothing because ParseLevels keeps KillTerrorist at 0 or more. A level
        // asking 12 kills on a map with 10 enemies fails; 10 on 10 passes.
        if (l.ModeType == ModeType::DeathMatch &&
            static_cast<size_t>(l.KillTerrorist) > m.enemies.size())
            return fmt::format("{}: {}.KillTerrorist: {} kills asked, but {} has only {} enemies",
                               levelFile, row, l.KillTerrorist, mapFile, m.enemies.size());
    }
    for (const auto& [id, m] : maps)
        for (size_t i = 0; i < m.enemies.size(); ++i) {
            const MapEnemy& e = m.enemies[i];
            // The level in a map is a position among that type's rows, not the Lv column: with 3
            // rows, levels 0 to 2 exist.
            if (!enemies.Find(e.type, e.level)) {
                const auto it = enemies.enemyInfoDict.find(e.type);
                // Only used in the message. Three rows print as 0..2, and the cast to int before
                // subtracting keeps an empty list from wrapping to a huge number.
                const size_t n = it == enemies.enemyInfoDict.end() ? 0 : it->second.size();
                return fmt::format("{}: {}.level: {} {} is not in data/{} ({} has levels 0..{})",
                                   MapLoader::Label(id), DataReader::Index("enemies", i),
                                   EnumName(e.type), e.level, kEnemies, EnumName(e.type),
                                   static_cast<int>(n) - 1);
            }
        }
    return {};
}

bool GameDataLoader::Load(const std::filesystem::path& assetsDir, GameData& out,
                          std::string& error) {
    const auto data = assetsDir / "data";
    // Filled locally and moved out at the end, so a failure leaves out as the caller passed it.
    GameData d;
    // The && chain stops at the first table that fails, so error holds that file's message.
    const bool tablesOk = LoadOne(data, kGameConfig, d.gameConfig, &ParseGameConfig, error) &&
                          LoadOne(data, kLevels, d.mainGameData, &ParseLevels, error) &&
                          LoadOne(data, kRifles, d.RawRifleData, &ParseRifles, error) &&
                          LoadOne(data, kPistols, d.RawPistolData, &ParsePistols, error) &&
                          LoadOne(data, kWeapons, d.RawWeaponDataData, &ParseWeapons, error) &&
                          LoadOne(data, kEnemies, d.EnemyData, &ParseEnemies, error) &&
                          LoadOne(data, kPlayer, d.playerData, &ParsePlayer, error) &&
                          LoadOne(data, kSprites, d.spriteCollection, &ParseSprites, error) &&
                          LoadOne(data, kMaterials, d.materialCollection, &ParseMaterials, error) &&
                          LoadOne(data, kObjectPool, d.objectPool, &ParseObjectPool, error) &&
                          LoadOne(data, kVibration, d.VibrationData, &ParseVibration, error);
    if (!tablesOk) return false;
    // Needs both the conversion dictionaries and the weapon table, so it has to wait for the whole
    // chain.
    ShopStatsFromKinds(d);

    // Levels may share a map; the set makes each one load once.
    std::set<int> ids;
    for (const auto& l : d.mainGameData.rawLevelMainGames) ids.insert(l.MapId);
    const auto mapsDir = assetsDir / "maps";
    for (int id : ids) {
        // The error_code form keeps exists() from throwing. A failed query counts as absent, and
        // CheckLevelsAndMaps then reports the map.
        std::error_code ec;
        if (!std::filesystem::exists(mapsDir / MapLoader::FileName(id), ec)) continue;
        MapData m;
        if (!MapLoader::Load(mapsDir, id, m, error)) return false;
        d.maps.emplace(id, std::move(m));
    }
    // Overwrites any earlier text, so error ends up empty on success.
    error = CheckLevelsAndMaps(d.mainGameData, d.maps, d.EnemyData);
    if (!error.empty()) return false;
    out = std::move(d);
    return true;
}

}  // namespace game
