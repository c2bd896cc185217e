#include "app/game_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/app_icon.h"
#include "app/autoplay_bot.h"
#include "app/demo_scene.h"
#include "app/desktop_controls.h"
#include "app/game_systems.h"
#include "app/second_copy_screen.h"
#include "game/flow/game_setup.h"
#include "game/player/play_tally.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/application.h"
#include "platform/engine/data_folder_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace app {

std::string AssetsDir() {
    // An installed copy finds its assets beside the binary (<prefix>/bin and
    // <prefix>/share/breachpoint/assets); a build tree uses the source tree's.
    if (const char* env = std::getenv("BP_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share/breachpoint/assets";
        if (std::filesystem::exists(installed / "data/game_config.json", ec))
            return installed.string();
    }
    return BP_ASSETS_DIR;
}

namespace {

// The --report document: the bot's account of its missions when it played, and in every run what
// the player did, so a run driven from outside (keys, a window's events) can be checked too.
nlohmann::json Report(const AutoplayBot* bot) {
    nlohmann::json j = bot ? bot->Report() : nlohmann::json::object();
    if (!bot) {
        j["frames"] = platform::Time::frameCount();
        j["log_errors"] = platform::Log::ErrorTally();
        j["errors"] = platform::Log::FirstErrors();
    }
    j["shots_fired"] = game::PlayTally::Process().shotsFired;
    j["look_turned_deg"] = game::PlayTally::Process().lookTurnedDeg;
    return j;
}

}  // namespace

int RunGame(const platform::CommandLine& cl) {
    // A window needs a display; without one SDL would draw nowhere and the game run on unseen.
    if (!cl.headless && cl.screenshot.empty() && !platform::Window::DisplayNamed()) {
        std::fputs(
            "breachpoint: no display to open a window on (DISPLAY is not set); run with "
            "--headless, or under xvfb-run for a virtual display\n",
            stderr);
        return 1;
    }
    platform::EngineOptions options;
    options.headless = cl.headless || !cl.screenshot.empty();
    options.dataDir = cl.dataDir;
    options.seed = cl.seed;
    options.maxFrames = cl.frames;
    const bool screenshot = !cl.screenshot.empty();
    // A screenshot waits a few frames so that particles and layout have settled.
    if (screenshot && options.maxFrames < 0) options.maxFrames = 30;
    // The bot gives up on a run that stalls: at most three game minutes a mission.
    if (cl.autoplay > 0 && options.maxFrames < 0) options.maxFrames = int64_t(cl.autoplay) * 10800;
    platform::Engine engine(options);
    std::error_code ec;
    std::filesystem::create_directories(cl.dataDir, ec);
    // One copy at a time plays on a data folder; a second one says so and leaves before it
    // touches the save: headless at once, otherwise once its screen has been read (or, for a
    // screenshot, drawn).
    platform::DataFolderLock lock;
    const bool secondCopy =
        lock.Acquire(cl.dataDir) == platform::DataFolderLock::Result::HeldByAnother;
    if (secondCopy) {
        std::fprintf(stderr, "breachpoint: %s\n", SecondCopyMessage(cl.dataDir).c_str());
        if (cl.headless) return kExitSecondCopy;
    } else {
        platform::Application::SetPersistentDataPath(cl.dataDir);
        platform::PlayerPrefs::Open(cl.dataDir + "/prefs.sqlite");
    }
    platform::Application::SetIsEditor(cl.editor);

    // A window unless headless; an off-screen surface for a screenshot; otherwise the null
    // renderer, so game logic runs the same without GL.
    platform::Window window;
    if (screenshot)
        window.Open({.width = cl.width, .height = cl.height, .offscreen = true});
    else if (!cl.headless &&
             !window.Open({.width = cl.width, .height = cl.height, .fullscreen = cl.fullscreen}))
        return secondCopy ? kExitSecondCopy : 1;
    if (window.IsOpen() && !screenshot) window.SetIcon(64, DrawAppIcon(64));
    const std::string assets = AssetsDir();
    platform::Font::SetDirectory(assets + "/fonts");
    platform::Renderer renderer(window.IsOpen() ? &window : nullptr);
    // A screenshot shows the full resolution unless asked otherwise.
    renderer.ForceRenderScale(cl.renderScale > 0.f ? cl.renderScale : screenshot ? 1.f : 0.f);
    platform::CanvasSystem canvas(&renderer);
    if (window.IsOpen()) engine.AddSystem(&window);
    engine.AddSystem(&renderer);
    engine.AddSystem(&canvas);

    GameSystems systems(engine, !options.headless);
    // Keyboard, mouse and pad reach the touch controls in a window.
    std::unique_ptr<DesktopControls> desktop;
    if (window.IsOpen() && !screenshot)
        desktop = std::make_unique<DesktopControls>(engine, &window);
    std::string contentError;
    if (secondCopy) {
        platform::SceneManager::Register(0, "SecondCopy",
                                         [dir = cl.dataDir] { BuildSecondCopyScreen(dir); });
    } else if (cl.demo) {
        platform::SceneManager::Register(0, "Demo", [] { BuildDemoScene(); });
    } else if (!game::SetUpGame(assets, contentError)) {
        std::fprintf(stderr, "breachpoint: %s\n", contentError.c_str());
        engine.Shutdown();
        platform::PlayerPrefs::Close();
        return 1;
    }
    platform::SceneManager::LoadScene(0);
    std::unique_ptr<AutoplayBot> bot;
    if (cl.autoplay > 0 && !cl.demo && !secondCopy)
        bot = std::make_unique<AutoplayBot>(engine, cl.autoplay);
    const bool oneFrame = options.maxFrames < 0 && options.headless && !bot;
    if (oneFrame) engine.Step();
    int code = oneFrame ? 0 : engine.Run();
    if (!cl.report.empty()) {
        std::FILE* f = std::fopen(cl.report.c_str(), "w");
        const std::string json = Report(bot.get()).dump(2);
        // A full disk shows only when the buffered text is flushed, at the close.
        bool written = f && std::fputs((json + "\n").c_str(), f) >= 0;
        if (f && std::fclose(f) != 0) written = false;
        if (!written) {
            std::fprintf(stderr, "breachpoint: cannot write the report %s\n", cl.report.c_str());
            code = 1;
        }
    }
    if (bot && bot->missionsPlayed() < cl.autoplay) code = code ? code : 3;
    if (secondCopy) code = kExitSecondCopy;
    bot.reset();
    if (screenshot && !renderer.SaveScreenshot(cl.screenshot)) code = 1;
    engine.Shutdown();
    platform::PlayerPrefs::Save();
    platform::PlayerPrefs::Close();
    platform::Log::Info("breachpoint: " + std::to_string(platform::Time::frameCount()) + " frames");
    return code;
}

}  // namespace app
