#pragma once
#include <map>

#include "game/flow/data/enemy_data.h"
#include "game/flow/data/game_config.h"
#include "game/flow/data/map_data.h"
#include "game/flow/data/material_collection.h"
#include "game/flow/data/object_pool.h"
#include "game/flow/data/raw_level_main_game.h"
#include "game/flow/data/raw_weapon_tables.h"
#include "game/flow/data/sprite_collection.h"
#include "game/flow/data/vibration_data.h"

namespace game {

// Every content asset, loaded and checked together at start-up (process lifetime). Field names
// follow the bootstrap's asset references.
struct GameData {
    GameConfig gameConfig;
    SpriteCollection spriteCollection;
    MaterialCollection materialCollection;
    ObjectPool objectPool;
    game::VibrationData VibrationData;
    RawPlayerData playerData;
    RawPistolDataData RawPistolData;
    RawRifleDataData RawRifleData;
    RawLevelMainGameData mainGameData;
    game::RawWeaponDataData RawWeaponDataData;
    game::EnemyData EnemyData;
    std::map<int, MapData> maps;  // every map the level table names, by map id
};

}  // namespace game
