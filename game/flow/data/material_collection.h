#pragma once
#include <map>
#include <string>

#include "game/flow/data/game_enums.h"

namespace game {

struct SkyInfo {
    std::string mat_sky;          // sky material name
    float Indentify_light = 1.f;  // light intensity that goes with the sky
};

// Material names: enemies draw their skin from skinDicts (every BotSkin present).
class MaterialCollection {
  public:
    std::map<SkyType, SkyInfo> skys;  // kept for the file format; maps carry their own sky
    std::map<BotSkin, std::string> skinDicts;
};

}  // namespace game
