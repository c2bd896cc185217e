/*
 * Moves the session between the menu and a mission by unloading and loading map scenes. LoadLevel
 * picks a level in a coroutine, IeLoadLevel chooses its row and unloads the old map, OnMapUnloaded
 * loads the new one, and OnMapLoaded starts play. Each step is started by the completion of the
 * one before, so the row and currentMap are kept as members between them. OnHome takes the shorter
 * way: unload, then menu objects back on.
 */
#include "game/flow/main_game_controller.h"

#include <fmt/format.h>

#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/hud_port.h"
#include "game/missions/main_game_map_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "tracking/tracking_manager.h"

namespace game {

namespace {

// Completion handlers outlive nothing: a loader destroyed with its scene is skipped.
template <class F>
void WhenDone(const std::shared_ptr<platform::AsyncOperation>& op, MainGameController* self, F f) {
    // Without an operation the handler is not called at all, so callers that must go on regardless
    // test for null themselves.
    if (!op) return;
    platform::Ref<MainGameController> ref(self);
    op->OnCompleted([ref, f](platform::AsyncOperation& done) {
        if (MainGameController* loader = ref.Get()) (loader->*f)(done);
    });
}

}  // namespace

int MainGameController::PickRow(int level, int rowCount) {
    if (level < rowCount) return level;
    // Tables of five rows or fewer have no replay range; the last row stands in rather than
    // reading past the end.
    if (rowCount <= 5) return rowCount - 1;
    // The upper bound is exclusive: with 60 rows, level 72 gets a row from 5 to 59, while level 12
    // is simply row 12.
    return platform::Random::Range(5, rowCount);
}

void MainGameController::LoadLevel() {
    if (isNextLevel)
        StartCoroutine(IeLoadLevelMax());
    else
        StartCoroutine(LoadLevelCampain());
}

platform::Routine MainGameController::IeLoadLevelMax() {
    co_await platform::WaitForEndOfFrame{};
    const GameType type = gameController ? gameController->GetGameType() : GameType::Main;
    const int level = GameManager::Instance()->PlayerProfile()->GetGameLevel(type);
    StartCoroutine(IeLoadLevel(level));
}

platform::Routine MainGameController::LoadLevelCampain() {
    co_await platform::WaitForEndOfFrame{};
    // The selected level counts from 1 and table rows from 0, so level 1 loads row 0.
    const int level = gameController ? gameController->CampaignItemLevelSelected - 1 : 0;
    StartCoroutine(IeLoadLevel(level));
}

platform::Routine MainGameController::IeLoadLevel(int level) {
    // Keeps the level asked for, while lv holds the row used; the two differ once the level is
    // past the table's end.
    CurrentLevel = level;
    const auto& rows = GameManager::Instance()->mainGameData.rawLevelMainGames;
    lv = PickRow(level, int(rows.size()));
    // Stored before the waits because OnMapUnloaded builds the scene name from it later.
    rawLevelMainGame = rows[size_t(lv)];
    Hud().ShowLoadingBg();
    // Gives the loading background time to cover the view before the map is swapped behind it.
    co_await platform::WaitForSeconds(0.3f);
    if (currentMap.empty()) {
        platform::Log::Info("currentMap is empty!");
        OnMapUnloaded(nullptr);
        co_await platform::WaitForSeconds(0.3f);
        co_return;
    }
    // Always unloaded and loaded again, also when the next level uses the same map, so the
    // map starts fresh.
    auto op = platform::SceneManager::UnloadSceneAsync(currentMap);
    if (op)
        WhenDone(op, this, &MainGameController::OnMapUnloadedDone);
    else
        OnMapUnloaded(nullptr);
    co_await platform::WaitForSeconds(0.3f);
}

// Adapts the handler's reference to the pointer that OnMapUnloaded takes, where null means there
// was no map.
void MainGameController::OnMapUnloadedDone(platform::AsyncOperation& op) {
    OnMapUnloaded(&op);
}

void MainGameController::OnMapUnloaded(platform::AsyncOperation*) {
    if (GameController* gc = gameController.Get()) {
        if (gc->mainCamera) gc->mainCamera->SetActive(false);
        if (gc->light) gc->light->SetActive(false);
    }
    const std::string name = fmt::format("MainGame_{0}", rawLevelMainGame.MapId);
    auto op = platform::SceneManager::LoadSceneAsync(name, true);
    WhenDone(op, this, &MainGameController::OnMapLoaded);
    // Recorded when the load is requested, not when it ends, so a later level change or return
    // home knows what to unload.
    currentMap = name;
    if (GameController* gc = gameController.Get())
        if (gc->playerShopManager) gc->playerShopManager->SetActive(false);
    platform::Log::Info("Load map complete!");
}

void MainGameController::OnMapLoaded(platform::AsyncOperation&) {
    // The flag serves one load; left set, the next campaign choice would be ignored in favour of
    // the profile's level.
    isNextLevel = false;
    GameController* gc = gameController.Get();
    if (gc) gc->SetGameState(GameState::InGame);
    if (MainGameMapController* map = MainGameMapController::Instance())
        map->rawLevelMainGame = rawLevelMainGame;
    // The coroutine is started on GameController, whose routine it is, and hides the background
    // after its own delay.
    if (gc) gc->StartCoroutine(gc->IeHideLoadingBg());
    const GameType type = gc ? gc->GetGameType() : GameType::Main;
    // The level reported counts from 0 and is the one asked for, not the row: campaign level 3 is
    // sent as "2".
    Korvex::Tracking::TrackingManager::TrackEvent("play_level", "game", std::string(EnumName(type)),
                                                  "level", std::to_string(CurrentLevel));
}

void MainGameController::OnHome() {
    Hud().ShowLoadingBg();
    Hud().HudOnHome();
    OnReset();
    // Dropped before the unload begins, so the session does not refer to a player whose map is
    // going away.
    if (GameController* gc = gameController.Get()) gc->_playerController = nullptr;
    auto op = platform::SceneManager::UnloadSceneAsync(currentMap);
    if (op)
        WhenDone(op, this, &MainGameController::UnloadMapToHome);
    else
        UnloadMapToHomeNow();
}

void MainGameController::UnloadMapToHome(platform::AsyncOperation&) {
    UnloadMapToHomeNow();
}

void MainGameController::UnloadMapToHomeNow() {
    Hud().HideLoadingBgAnimated();
    // An empty name makes the next IeLoadLevel skip the unload and go straight to loading.
    currentMap.clear();
    if (GameController* gc = gameController.Get()) {
        // Undoes the switching off done in OnMapUnloaded; an object added to one list belongs in
        // the other too.
        if (gc->light) gc->light->SetActive(true);
        if (gc->mainCamera) gc->mainCamera->SetActive(true);
        if (gc->playerShopManager) gc->playerShopManager->SetActive(true);
    }
}

}  // namespace game
