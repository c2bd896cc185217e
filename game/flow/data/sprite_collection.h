#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/flow/data/game_enums.h"

namespace game {

// Names of the drawn icons the screens show; the icon code registers a sprite per name.
class SpriteCollection {
  public:
    std::string cartonBoxSp, humanSp, youLoseSp, youDieSp, goldSp, gemSp;
    std::vector<std::string> botIcons, objectTargets, playerMonsters, gameImages, itemRewards,
        boosterItems, modeGameFake;
    std::map<RewardType, std::vector<std::string>> rewards;  // the only list the game reads

    // Gold: the first gold sprite whatever the index. Rifle, Pistol: the sprite at `index`,
    // or the last one past the end. Null for a type without sprites or a negative index.
    const std::string* GetSpriteReward(RewardType type, int index) const;
};

}  // namespace game
