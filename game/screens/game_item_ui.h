#pragma once

#include "game/flow/data/game_enums.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"

namespace game {

// A game-type tile of the main menu.
class GameItemUI : public platform::Component {
  public:
    platform::Ref<platform::Text> gameNameTxt;
    platform::Ref<platform::Image> gameImage;
    GameType gameType = GameType::Main;
    platform::Ref<platform::GameObject> lockIcon, lockIconGlow, handTut;
    bool isUnlock = true;
    bool isClick = false;

    void SetInfo(GameType gameTheme);
    // Opens the campaign list of this game type.
    void OnClick();
    // Opens the coming-soon screen, which stays until closed.
    void showComingSoon();
};

}  // namespace game
