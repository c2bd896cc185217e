/*
 * Moves the game between campaign levels and the home screen, keeping the game type, state and
 * selected level here and leaving the level loading to MainGameController. Init comes first: it
 * makes the input actions that OnEnable and OnDisable switch, and finds the loader. Player, camera
 * and loader are checked at each use, so a missing one skips its step.
 */
#include "game/flow/game_controller.h"

#include "game/flow/main_game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/hud_port.h"
#include "game/player/camera_controller.h"
#include "game/player/movement_actions.h"
#include "game/player/player_controller.h"
#include "game/shop/player_shop_manager.h"
#include "tracking/tracking_manager.h"

namespace game {
PlayerController* GameController::playerController() const {
    return _playerController.Get();
}

void GameController::SetPlayerController(PlayerController* player) {
    _playerController = player;
}

// The stand is held as an object, so its component is looked up on each call; null means either is
// missing.
PlayerShopManager* GameController::ShopStand() const {
    platform::GameObject* stand = playerShopManager.Get();
    return stand ? stand->GetComponent<PlayerShopManager>() : nullptr;
}

// Points into the loader's own row, so it is valid only as long as the loader and shows whatever
// level that row then holds.
const RawLevelMainGame* GameController::LevelRow() const {
    const MainGameController* loader = mainGamecontroller.Get();
    return loader ? &loader->rawLevelMainGame : nullptr;
}

// Nullopt tells a missing loader apart from a level number of 0.
std::optional<int> GameController::CurrentLevel() const {
    const MainGameController* loader = mainGamecontroller.Get();
    return loader ? std::optional<int>(loader->CurrentLevel) : std::nullopt;
}

void GameController::SetNextLevelPending(bool pending) {
    if (MainGameController* loader = mainGamecontroller.Get()) loader->isNextLevel = pending;
}

CameraController* GameController::cameraController() const {
    return _cameraController.Get();
}

void GameController::Init() {
    Bind(this, this);
    movementActions = std::make_shared<MovementActions>();
    if (platform::InputAction* camera = movementActions->Gameplay().Camera)
        camera->performed.Add([](const platform::InputAction::CallbackContext&) {});
    mainGamecontroller = GetComponent<MainGameController>();
    // Last, so the loader receives a controller whose actions and loader reference are already
    // set.
    if (MainGameController* loader = mainGamecontroller.Get()) loader->Init(this);
}

void GameController::OnEnable() {
    if (movementActions) movementActions->Enable();
}

void GameController::OnDisable() {
    if (movementActions) movementActions->Disable();
}

void GameController::Start() {
    Korvex::Tracking::TrackingManager::TrackEvent("First_Open_Detail");
    if (GameManager* gm = GameManager::Instance()) gm->IsStuck = false;
    if (PlayerShopManager* shop =
            playerShopManager ? playerShopManager->GetComponent<PlayerShopManager>() : nullptr) {
        shop->SetPistolActive(false);
        shop->SetRifleActive(false);
    }
}

void GameController::LoadLevel(GameType type) {
    _gameType = type;
    Hud().HideMainMenu();
    // Other game types only have their type recorded and the main menu hidden.
    if (type != GameType::Main) return;
    if (MainGameController* loader = mainGamecontroller.Get()) loader->LoadLevel();
}

void GameController::NextLevel() {
    if (CameraController* cam = _cameraController.Get()) cam->SetCameraInHome();
    if (GameManager* gm = GameManager::Instance()) {
        PlayerProfiles* profile = gm->PlayerProfile();
        const int g = profile->GetGameLevel(_gameType);
        // Only the first uncompleted level counts as progress. With 4 completed, selected level 5
        // equals 4 + 1, so the count becomes 5 and MaxLevel grows by one; replaying level 3
        // changes neither and clears isNextLevel instead.
        if (CampaignItemLevelSelected == g + 1) {
            profile->AddGameLevel(_gameType);
            profile->MaxLevel += 1;
            // After both changes, so one save point covers the two.
            gm->SavePoint();
        } else if (MainGameController* loader = mainGamecontroller.Get()) {
            loader->isNextLevel = false;
        }
    }
    // Moves on for a replay too, and before LoadLevel, so level 6 is already selected when loading
    // follows level 5.
    CampaignItemLevelSelected += 1;
    LoadLevel(_gameType);
}

// Takes back one completed level of the current type, stopping at 0, and saves before loading.
// MaxLevel and CampaignItemLevelSelected are left as they are.
void GameController::PreviousLevel() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->PlayerProfile()->DecreaseThemeLevel(_gameType);
        gm->SavePoint();
    }
    LoadLevel(_gameType);
}

void GameController::OnHome() {
    _gameState = GameState::PreGame;
    Hud().ShowLoadingBg();
    // The state reset and loading screen apply to every game type, the camera and loader steps
    // only to Main.
    if (_gameType != GameType::Main) return;
    if (CameraController* cam = _cameraController.Get()) cam->SetCameraInHome();
    if (MainGameController* loader = mainGamecontroller.Get()) loader->OnHome();
}

glm::vec3 GameController::ExplosionShakeReference() const {
    if (PlayerController* player = _playerController.Get()) return player->transform()->position();
    // With no player, the controller's own position stands in, so callers get a usable point.
    return transform()->position();
}

platform::Routine GameController::IeHideLoadingBg() {
    co_await platform::WaitForSeconds(0.5f);
    Hud().HideLoadingBgAnimated();
}

}  // namespace game
