#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "game/flow/data/game_enums.h"
#include "game/flow/services/port_ref.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace game {

class CameraController;
class MovementActions;
class PlayerController;
class PlayerShopManager;
struct RawLevelMainGame;

enum class GameState : uint8_t { PreGame = 0, InGame = 1 };

class SessionPort;
using SessionRef = PortRef<SessionPort>;

// What the floors below the flow need of the running session: its state and type, the current
// player, the camera rig, the level loader's row, and the commands that move between missions.
// The session controller implements it and binds itself when it is set up.
class SessionPort {
  public:
    // The running session; null when no gameplay scene is up.
    static SessionRef Current();

    virtual GameState GetGameState() const = 0;
    virtual void SetGameState(GameState state) = 0;
    virtual GameType GetGameType() const = 0;
    virtual void SetGameType(GameType type) = 0;

    virtual PlayerController* playerController() const = 0;
    // The map set-up hands over the player of the map it builds.
    virtual void SetPlayerController(PlayerController* player) = 0;
    virtual CameraController* cameraController() const = 0;
    // The keyboard and pad action map.
    virtual std::shared_ptr<MovementActions> MovementActionMap() const = 0;
    // The shop's weapon preview stand (null before the gameplay scene is built).
    virtual PlayerShopManager* ShopStand() const = 0;

    // The level loader's current row and level number (as the loader counts it); empty without
    // a loader.
    virtual const RawLevelMainGame* LevelRow() const = 0;
    virtual std::optional<int> CurrentLevel() const = 0;
    // Marks (or clears) that the next level follows the win being shown.
    virtual void SetNextLevelPending(bool pending) = 0;
    // The campaign list's choice, 1-based.
    virtual void SelectCampaignLevel(int levelID) = 0;

    virtual void LoadLevel() = 0;
    virtual void NextLevel() = 0;
    virtual void OnHome() = 0;

    // Where explosions are measured from for the player's camera shake.
    virtual glm::vec3 ExplosionShakeReference() const = 0;

    // The session's component: routines that must outlive a screen run on it.
    virtual platform::Component& SessionOwner() = 0;

  protected:
    ~SessionPort() = default;
    static void Bind(platform::Component* owner, SessionPort* port);
};

}  // namespace game
