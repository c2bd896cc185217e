#pragma once
#include "game/flow/data/game_data.h"

namespace game {

// The loading scene (build index 0): the persistent managers from their templates, the
// inactive ad manager and the loading screen.
void BuildLoadingScene();

// The gameplay scene (build index 1): the session controller with its level loader, the
// screens, the camera rig, the menu camera and light and the shop's preview stand.
void BuildGameplayScene(const GameData& data);

}  // namespace game
