#pragma once

#include "game/flow/data/game_enums.h"

namespace game {

// The 3D view's share of the window in each direction for a fixed choice: High 1, Medium
// 0.75, Low 0.5; 0 for Auto.
float RenderScaleOf(RenderQuality quality);

// Hands the player's graphics choice to the renderer (if there is one): a fixed scale, or for
// Auto dynamic resolution, which never goes below 0.6 in a mission and starts again from the
// full resolution when the menus come back.
void ApplyRenderQuality(RenderQuality quality, bool inMission);

}  // namespace game
