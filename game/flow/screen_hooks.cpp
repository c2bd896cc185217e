/*
 * Holds the one shared set of hooks, made on first use.
 */
#include "game/flow/screen_hooks.h"

namespace game {

ScreenHooks& ScreenHooks::Current() {
    static ScreenHooks hooks;
    return hooks;
}

}  // namespace game
