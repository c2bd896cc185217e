#pragma once
#include <string>

namespace platform {
class GameObject;
}

namespace game {

class GameConfig;

// The player's template (ObjectPool.playerPrefab): character collider, health and shield,
// touch look, first-person movement, the weapon manager with one low-poly model per weapon
// model name of `config`, the arms with their attack, reload and equip clips, the aiming
// marker, the full body for death and victory, and the confetti.
platform::GameObject* BuildPlayerTemplate(const GameConfig& config);

// The physics layer of the player's own colliders, which its aim ray passes through.
int PlayerLayer();

}  // namespace game
