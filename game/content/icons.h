#pragma once

namespace game::content {

// Registers the game's drawings with the canvas's icon registry: weapons ("rifle_<name>",
// "pistol_<name>", the weapon kinds), HUD and menu glyphs. Safe to call more than once.
void RegisterIcons();

}  // namespace game::content
