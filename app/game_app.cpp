#include "app/game_app.h"

#include <filesystem>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace app {

int RunGame(const platform::CommandLine& cl) {
    platform::EngineOptions options;
    options.headless = cl.headless || !cl.screenshot.empty();
    options.dataDir = cl.dataDir;
    options.seed = cl.seed;
    options.maxFrames = cl.frames;
    platform::Engine engine(options);
    std::error_code ec;
    std::filesystem::create_directories(cl.dataDir, ec);
    platform::Application::SetPersistentDataPath(cl.dataDir);
    platform::Application::SetIsEditor(cl.editor);
    platform::PlayerPrefs::Open(cl.dataDir + "/prefs.sqlite");

    // Until the game's scenes exist, an empty loading scene stands in.
    platform::SceneManager::Register(0, "Loading", [] { platform::GameObject::Create("Bootstrap"); });
    platform::SceneManager::LoadScene(0);
    if (options.maxFrames < 0 && options.headless) engine.Step();
    const int code = options.maxFrames < 0 && options.headless ? 0 : engine.Run();
    engine.Shutdown();
    platform::PlayerPrefs::Save();
    platform::PlayerPrefs::Close();
    platform::Log::Info("breachpoint: " + std::to_string(platform::Time::frameCount()) + " frames");
    return code;
}

}  // namespace app
