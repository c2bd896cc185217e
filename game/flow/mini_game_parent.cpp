/*
 * Gives level loaders their default steps: LoadLevel starts the virtual LoadLevelMap as a
 * coroutine, so a subclass can replace the loading alone.
 */
#include "game/flow/mini_game_parent.h"

#include "game/flow/game_controller.h"
#include "game/flow/services/hud_port.h"

namespace game {

void MiniGameParent::Init(GameController* gc) {
    gameController = gc;
}

void MiniGameParent::LoadLevel() {
    StartCoroutine(LoadLevelMap());
}

void MiniGameParent::OnMapLoaded(platform::AsyncOperation&) {}

void MiniGameParent::OnMapUnloaded(platform::AsyncOperation*) {}

void MiniGameParent::UnloadMapToHome(platform::AsyncOperation&) {
    Hud().HideLoadingBgAnimated();
    currentMap.clear();
}

platform::Routine MiniGameParent::LoadLevelMap() {
    // Loads nothing; the co_await is what makes this body a coroutine.
    co_await platform::NextFrame{};
}

void MiniGameParent::OnReset() {}

void MiniGameParent::OnHome() {}

}  // namespace game
