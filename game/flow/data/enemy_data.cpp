/*
 * Regroups the flat enemy rows into one list per type and looks stats up by position in that list,
 * so UpdateData must run before Find and again after the rows change.
 */
#include "game/flow/data/enemy_data.h"

namespace game {

void EnemyData::UpdateData() {
    enemyInfoDict.clear();
    for (int t = 0; t < EnumCount<EnemyType>(); ++t) {
        const auto type = static_cast<EnemyType>(t);
        auto& list = enemyInfoDict[type];
        for (const RawEnemy& row : rawEnemyData.rawEnemys)
            if (row.EnemyType == type) list.push_back({row.Id, row.Lv, row.Hp, row.Damage});
    }
}

const EnemyInfo* EnemyData::Find(EnemyType type, int level) const {
    const auto it = enemyInfoDict.find(type);
    if (it == enemyInfoDict.end() || level < 0 || level >= static_cast<int>(it->second.size()))
        return nullptr;
    return &it->second[static_cast<size_t>(level)];
}

}  // namespace game
