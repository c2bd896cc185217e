#pragma once
#include <functional>

#include "game/flow/raw_level_main_game.h"

namespace game {

// What the flow asks of the screens (process lifetime). The screen manager points these at its
// panels when it starts; unset ones do nothing, so the flow runs without the UI in tests of
// its own.
struct ScreenHooks {
    std::function<void()> hideMainMenu;
    std::function<void()> showLoadingBg;
    // Hides the loading background's element with its animation.
    std::function<void()> hideLoadingBgAnimated;
    // The in-game HUD resets itself for the way home.
    std::function<void()> hudOnHome;
    // Resets the hostage timer and the bomb-defuse progress.
    std::function<void()> resetMissionBars;
    // Hands the level row to the in-game HUD.
    std::function<void(const RawLevelMainGame&)> hudSetInfo;

    static ScreenHooks& Current();
    static void Call(const std::function<void()>& f) {
        if (f) f();
    }
};

}  // namespace game
