#pragma once
// The game as the benchmarks play it, shared by the desktop runner (bench_game.cpp) and the
// browser's (bench_web.cpp): the game wired as the executable wires it, a mission whose enemies
// all fight an unhurt player, and the rendered frame of that fight.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "game/flow/data/game_data.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_setup.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/main_game_map_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_health_controller_override.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/screens_builder.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/shooter/v_control_ai.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/fresh_install.h"

namespace bench {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFightLevel = 29;  // a DeathMatch level: no countdown ends the fight

// One 1280 × 720 surface for every GL benchmark of the run: off-screen on the desktop, the
// page's canvas in the browser (which the benchmark page sizes so).
inline platform::Window* Surface() {
    static platform::Window* window = [] {
        auto* w = new platform::Window();
        if (!w->Open({.width = kWidth, .height = kHeight, .offscreen = true, .vsync = false})) {
            delete w;
            return static_cast<platform::Window*>(nullptr);
        }
        return w;
    }();
    return window;
}

// The game as the executable wires it, headless, with prefs in memory and the data folder in
// a fresh temporary directory. With a window it renders into it.
struct Game {
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::TestDriver> driver;
    std::unique_ptr<platform::TweenEngine> tweens;
    std::unique_ptr<platform::AudioMixer> audio;
    std::unique_ptr<platform::PhysicsWorld> physics;
    std::unique_ptr<platform::Navigation> nav;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::CanvasSystem> canvas;
    fs::path dir;
    bool ok = false;

    explicit Game(platform::Window* window = nullptr) {
        platform::EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<platform::Engine>(o);
        driver = std::make_unique<platform::TestDriver>(*engine);
        tweens = std::make_unique<platform::TweenEngine>(*engine);
        audio = std::make_unique<platform::AudioMixer>(*engine, false);
        physics = std::make_unique<platform::PhysicsWorld>();
        nav = std::make_unique<platform::Navigation>();
        renderer = std::make_unique<platform::Renderer>(window);
        canvas = std::make_unique<platform::CanvasSystem>(renderer.get());
        if (window) platform::Screen::SetSize(kWidth, kHeight);
        engine->AddSystem(renderer.get());
        engine->AddSystem(canvas.get());
        dir = fs::temp_directory_path() / "bp_bench_game";
        test_support::OpenFreshInstall(dir);
        std::string error;
        ok = game::SetUpGame(BP_ASSETS_DIR, error);
        // The ad stand-in answers at once, so start-up measures the game and not the network.
        auto& ads = platform::AdMediationService::Get();
        auto s = ads.settings();
        s.loadLatency = 0;
        ads.Configure(s);
    }
    ~Game() {
        engine->Shutdown();
        test_support::CloseFreshInstall(dir);
        platform::Time::SetTimeScale(1.f);
    }

    void CloseAds() {
        auto& ads = platform::AdMediationService::Get();
        for (int i = 0; i < 10 && ads.ShowingAd(); ++i) {
            ads.PressClose();
            driver->Step();
        }
    }

    // From the loading scene to the main menu on screen.
    bool ToMenu() {
        if (!ok) return false;
        platform::SceneManager::LoadScene(0);
        driver->Step();
        if (!driver->StepUntil([] {
                auto* gc = game::GameController::Instance();
                return gc && gc->IsStarted();
            }))
            return false;
        if (!game::UIMainManager::Instance()) game::BuildScreens();
        auto* ui = game::UIMainManager::Instance();
        return ui && driver->StepUntil([ui] {
            return ui->mainMenuUI && ui->mainMenuUI->gameObject()->activeInHierarchy();
        });
    }

    // Campaign level `level` up to the moment its tutorial card is dismissed; the player cannot
    // be hurt, so the fight goes on as long as the benchmark runs.
    bool Play(int level) {
        if (!ToMenu()) return false;
        driver->StepSeconds(1.f);
        CloseAds();
        game::GameController* gc = game::GameController::Instance();
        gc->CampaignItemLevelSelected = level;
        gc->LoadLevel();
        if (!driver->StepUntil([gc] { return gc->GetGameState() == game::GameState::InGame; }))
            return false;
        if (!driver->StepUntil(
                [gc] { return game::MainGameMapController::Instance() && gc->playerController(); }))
            return false;
        // The mission's card comes up a second after the set-up and holds the clock; the
        // player dismisses it.
        driver->StepUntil([] { return platform::Time::timeScale() == 0.f; }, 5 * 60);
        if (auto* ui = game::UIMainManager::Instance(); ui && ui->TutorialManager)
            ui->TutorialManager->Gotit();
        platform::Time::SetTimeScale(1.f);
        driver->StepSeconds(0.5f);
        game::PlayerController* player = gc->playerController();
        if (!player) return false;
        if (player->vHealthController) player->vHealthController->isImmortal = true;
        // Every enemy hears the player's gun, so all of them join the fight.
        if (auto* map = game::MainGameMapController::Instance())
            for (auto& e : map->enemyAis)
                if (e && e->Controller()) e->Controller()->hearingRadius = 1000.f;
        return true;
    }
};

// The map of `level` with enemies added beside its own until it has `count`: copies of the
// map's enemies, a step to the side of each, so every one stands where the map allows one.
inline void FillEnemies(int level, size_t count) {
    auto data = std::const_pointer_cast<game::GameData>(game::LoadedGameData());
    if (!data) return;
    const auto& rows = data->mainGameData.rawLevelMainGames;
    int mapId = -1;
    for (const auto& r : rows)
        if (r.LevelID == level) mapId = r.MapId;
    auto it = data->maps.find(mapId);
    if (it == data->maps.end() || it->second.enemies.empty()) return;
    auto& enemies = it->second.enemies;
    const size_t own = enemies.size();
    for (size_t i = 0; enemies.size() < count; ++i) {
        game::MapEnemy e = enemies[i % own];
        const float side = 0.9f * float(1 + i / own);
        e.position.x += (e.position.x > 0 ? -side : side);
        for (auto& p : e.patrol) p.x += (p.x > 0 ? -side : side);
        enemies.push_back(e);
    }
}

inline size_t LivingEnemies() {
    size_t n = 0;
    if (auto* map = game::MainGameMapController::Instance())
        for (auto& e : map->enemyAis)
            if (e) ++n;
    return n;
}

// The fight of BM_RenderMission on screen: 20 enemies on the fight level, the menu's character
// and set switched off as the level tiles do, and the first frames drawn (shaders, meshes and
// the glyph atlas are made on the frames that first need them). False when it never starts.
// A forced scale above 0 overrides the render scale setting (Auto by default) from the start.
inline bool StartRenderedFight(Game& g, float forcedScale = 0.f) {
    FillEnemies(kFightLevel, 20);
    if (!g.Play(kFightLevel)) return false;
    if (forcedScale > 0.f) g.renderer->ForceRenderScale(forcedScale);
    // Play starts the level directly; the game and level tiles a player goes through also
    // switch the menu's character and set off, or they would stand in the map unseen.
    if (auto* ui = game::UIMainManager::Instance(); ui && ui->mainMenuUI) {
        ui->mainMenuUI->HideModel(false);
        ui->mainMenuUI->HideMap(false);
    }
    for (int i = 0; i < 30; ++i) g.engine->Step();
    return true;
}

// One frame of that fight, not finished: the view stays level on the map, and the enemies hear
// the player without its gun firing.
inline void StepRenderedFight(Game& g) {
    auto* player = game::GameController::Instance()->playerController();
    platform::vControlAI::HearShot(player->transform()->position(), player->transform());
    g.engine->Step();
}

}  // namespace bench
