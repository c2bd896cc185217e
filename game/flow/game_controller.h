#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "core/serialized_singleton.h"
#include "game/flow/data/game_enums.h"
#include "game/flow/services/session_port.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace game {

class CameraController;
class MainGameController;
class MovementActions;
class PlayerController;

// The gameplay scene's session controller (scene lifetime, not persistent): game state, game
// type, the selected campaign level and the current player; starts, advances, repeats and
// leaves missions through the level loader on the same object. The floors below the flow reach
// it through SessionPort.
class GameController : public Korvex::Core::Runtime::Singleton::SerializedSingleton<GameController>,
                       public SessionPort {
  public:
    // The level loader on this object, taken in Init.
    platform::Ref<MainGameController> mainGamecontroller;
    // The player of the current map: set by the map set-up, cleared on the way home.
    platform::Ref<PlayerController> _playerController;
    // Scene references, set when the gameplay scene is built.
    platform::Ref<CameraController> _cameraController;
    platform::Ref<platform::GameObject> mainCamera;  // the menu camera, off while a map is in
    platform::Ref<platform::GameObject> light;       // the menu light, off while a map is in
    // The shop's weapon preview stand, off while a map is in.
    platform::Ref<platform::GameObject> playerShopManager;

    GameType _gameType = GameType::Main;
    GameState _gameState = GameState::PreGame;
    // The chosen campaign level, 1-based; set by the campaign list, advanced by NextLevel.
    int CampaignItemLevelSelected = 1;
    // The keyboard and pad action map, made in Init and enabled while this is active.
    std::shared_ptr<MovementActions> movementActions;

    GameState GetGameState() const override { return _gameState; }
    GameType GetGameType() const override { return _gameType; }
    void SetGameType(GameType type) override { _gameType = type; }
    void SetGameState(GameState state) override { _gameState = state; }
    PlayerController* playerController() const override;
    void SetPlayerController(PlayerController* player) override;
    CameraController* cameraController() const override;
    std::shared_ptr<MovementActions> MovementActionMap() const override { return movementActions; }
    PlayerShopManager* ShopStand() const override;
    const RawLevelMainGame* LevelRow() const override;
    std::optional<int> CurrentLevel() const override;
    void SetNextLevelPending(bool pending) override;
    void SelectCampaignLevel(int levelID) override { CampaignItemLevelSelected = levelID; }
    platform::Component& SessionOwner() override { return *this; }

    // Hides the main menu and, for the Main type, loads the selected level.
    void LoadLevel(GameType type);
    void LoadLevel() override { LoadLevel(_gameType); }
    // After a win: records campaign progress when the newest open level was finished, then
    // loads the following level.
    void NextLevel() override;
    // One level back in the profile, then loads.
    void PreviousLevel();
    // Leaves the mission: PreGame, loading background, map unloaded, menu back.
    void OnHome() override;
    // Where explosions are measured from for the player's camera shake: the player's position
    // while a map is in (this object stays at the origin of the gameplay scene), else this
    // object's own.
    glm::vec3 ExplosionShakeReference() const override;
    // Waits 0.5 s of game time, then hides the loading background with its animation.
    platform::Routine IeHideLoadingBg();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void Init() override;
};

}  // namespace game
