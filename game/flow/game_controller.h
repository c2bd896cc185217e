#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "core/serialized_singleton.h"
#include "game/flow/game_enums.h"
#include "game/player/hud_port.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace game {

class CameraController;
class MainGameController;
class MovementActions;
class PlayerController;

enum class GameState : uint8_t { PreGame = 0, InGame = 1 };

// The gameplay scene's session controller (scene lifetime, not persistent): game state, game
// type, the selected campaign level and the current player; starts, advances, repeats and
// leaves missions through the level loader on the same object.
class GameController
    : public Korvex::Core::Runtime::Singleton::SerializedSingleton<GameController> {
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

    GameState GetGameState() const { return _gameState; }
    GameType GetGameType() const { return _gameType; }
    void SetGameType(GameType type) { _gameType = type; }
    void SetGameState(GameState state) { _gameState = state; }
    PlayerController* playerController() const;
    CameraController* cameraController() const;
    // The one road from the game to its screens: the screen manager's port while the screens
    // are up, else a port that does nothing (a bare test map, a session without its UI).
    static HudPort& Hud();

    // Hides the main menu and, for the Main type, loads the selected level.
    void LoadLevel(GameType type);
    void LoadLevel() { LoadLevel(_gameType); }
    // After a win: records campaign progress when the newest open level was finished, then
    // loads the following level.
    void NextLevel();
    // One level back in the profile, then loads.
    void PreviousLevel();
    // Leaves the mission: PreGame, loading background, map unloaded, menu back.
    void OnHome();
    // Where explosions are measured from for the player's camera shake: the player's position
    // while a map is in (this object stays at the origin of the gameplay scene), else this
    // object's own.
    glm::vec3 ExplosionShakeReference() const;
    // Waits 0.5 s of game time, then hides the loading background with its animation.
    platform::Routine IeHideLoadingBg();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void Init() override;
};

}  // namespace game
