/*
 * Picks a reward icon's name, returned as a pointer into the rewards map, so it holds only while
 * that list is unchanged.
 */
#include "game/flow/data/sprite_collection.h"

#include <algorithm>

namespace game {

const std::string* SpriteCollection::GetSpriteReward(RewardType type, int index) const {
    const auto it = rewards.find(type);
    if (it == rewards.end() || it->second.empty()) return nullptr;
    const auto& list = it->second;
    if (type == RewardType::Gold) return &list.front();
    if (index < 0) return nullptr;
    // With 3 sprites, index 5 gives min(5, 2) = 2.
    return &list[std::min(static_cast<size_t>(index), list.size() - 1)];
}

}  // namespace game
