#pragma once

namespace game {

class UIMainManager;

// Builds the gameplay scene's screens: the screen manager with every screen on a canvas of its
// own (1920 × 1080 reference, scaled to the window), the dimming-background template, the
// joystick areas, and the character and map models shown behind the menu. Call it while the
// gameplay scene is being built; the screens wake together once the tree is complete.
UIMainManager* BuildScreens();

}  // namespace game
