#pragma once
#include <map>
#include <vector>

#include "game/flow/data/game_enums.h"

namespace game {

struct RawEnemy {
    game::EnemyType EnemyType = game::EnemyType::Knife;
    int Id = 0;
    int Lv = 0;
    int Hp = 100;
    int Damage = 10;
};

struct RawEnemyData {
    std::vector<RawEnemy> rawEnemys;
};

struct EnemyInfo {
    int Id = 0;
    int Lv = 0;
    int Hp = 100;
    int Damage = 10;
};

// Enemy stats by type and level: enemyInfoDict[type][level], the level being the 0-based
// position among that type's rows.
class EnemyData {
  public:
    RawEnemyData rawEnemyData;
    std::map<EnemyType, std::vector<EnemyInfo>> enemyInfoDict;

    // Rebuilds enemyInfoDict from rawEnemyData: every type gets a list (empty without rows),
    // its rows in table order.
    void UpdateData();
    // The stats of that type and level, null when the table has no such row.
    const EnemyInfo* Find(EnemyType type, int level) const;
};

}  // namespace game
