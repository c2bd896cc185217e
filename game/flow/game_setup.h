#pragma once
#include <memory>
#include <string>

#include "game/flow/data/game_data.h"

namespace game {

// Names of the scenes of the build.
inline constexpr const char* kLoadingScene = "Loading";    // build index 0
inline constexpr const char* kGameplayScene = "GamePlay";  // build index 1

// Loads and checks the content of `assetsDir` (data/ and maps/), configures the service
// stand-ins and registers the persistent singletons' templates and every scene: the loading
// scene, the gameplay scene and one "MainGame_<id>" per map the level table names. False with
// `error` naming the file and field when the content is bad; nothing is registered then.
bool SetUpGame(const std::string& assetsDir, std::string& error);

// The content loaded by SetUpGame (process lifetime), or null before it.
std::shared_ptr<const GameData> LoadedGameData();

}  // namespace game
