#pragma once

#include <vector>

#include "game/flow/data/game_enums.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// A level tile of the campaign list. A locked tile's lock image lies over it and takes the
// touch, so only open levels can be pressed.
class CampaignItem : public platform::Component {
  public:
    platform::Ref<platform::Text> levelTxt;
    platform::Ref<platform::GameObject> lockImage;
    std::vector<platform::Ref<platform::Image>> Stars;
    platform::Ref<platform::GameObject> handTut;
    // The level's mode (bomb, hostage, kill target), shown on open and locked tiles alike.
    platform::Ref<platform::Image> modeIcon;
    bool isUnlock = false;
    bool isClick = false;
    int levelID = 1;
    GameType gameType = GameType::Main;

    void SetInfo(int id, GameType type, int starsEarned);
    // Star i shows when i < starsEarned (clamped to 0..3).
    void SetStar(int starsEarned);
    void HideAllStars();
    // Starts the level.
    void OnClick();

    // The icon and colour of a mode, as the campaign tiles and the mission card show it.
    static const char* ModeIconName(ModeType mode);
    static glm::vec4 ModeColor(ModeType mode);
};

}  // namespace game
