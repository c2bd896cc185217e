// The whole game's costs: start-up to the main menu, loading the largest map with its
// navigation mesh, one simulated frame of a 20-enemy mission (median and p99 over the frames of
// one run, and the peak memory of the process), a rendered mission frame with its HUD at
// 1280 × 720 off-screen beside the raw-GL ceiling of the same run, and a save point on this
// machine's disk beside a save of every key.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/game_controller.h"
#include "game/flow/game_data.h"
#include "game/flow/main_game_map_controller.h"
#include "game/flow/map_loader.h"
#include "game/flow/player_profiles.h"
#include "game/missions/enemy_ai.h"
#include "game/player/first_person_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_fsp_shot_direction_control.h"
#include "game_harness.h"
#include "gl_ceiling_benchmark.h"
#include "platform/engine/scene_manager.h"
#include "platform/nav/nav_mesh.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/shooter/v_control_ai.h"
#include "platform/shooter/v_shooter_weapon_base.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using bench::FillEnemies;
using bench::Game;
using bench::kFightLevel;
using bench::LivingEnemies;
using bench::Surface;

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time, milliseconds, of the process (RUSAGE_SELF) or of the calling thread (RUSAGE_THREAD).
double CpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The player holds fire with the view pitched up into the sky, so every enemy in earshot
// comes for it and none is shot.
void FireIntoTheSky() {
    auto* gc = game::GameController::Instance();
    game::PlayerController* player = gc ? gc->playerController() : nullptr;
    if (!player) return;
    if (auto* look = player->GetComponent<game::FirstPersonController>()) {
        look->cameraPitch = -65.f;
        if (look->cameraTransform) look->cameraTransform->SetLocalEulerAngles({-65.f, 0.f, 0.f});
    }
    if (auto* weapons = player->vFPSWeaponManager.Get())
        if (auto* shot = weapons->vFSPShotDirectionControl.Get())
            if (auto* gun = shot->shooterWeapon.Get()) gun->ammo = std::max(gun->ammo, 30);
    player->OnAttack();
}

// How many enemies fight the player and how many hunt for it, at the end of a run.
void CountFighting(benchmark::State& state) {
    int fighting = 0, hunting = 0;
    if (auto* map = game::MainGameMapController::Instance())
        for (auto& e : map->enemyAis)
            if (e && e->Controller()) {
                fighting += e->Controller()->currentState() == platform::AIStates::Combat;
                hunting += e->Controller()->currentState() == platform::AIStates::Chase;
            }
    state.counters["fighting"] = fighting;
    state.counters["hunting"] = hunting;
}

void BM_StartupToMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Game g;
        if (!g.ToMenu()) {
            state.SkipWithError("the main menu never opened");
            return;
        }
        // Manual time: the teardown at the end of the scope is not part of start-up.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The largest map's file read and checked, its scene built and its navigation mesh baked.
void BM_MapLoad(benchmark::State& state) {
    Game g;
    if (!g.ToMenu()) {
        state.SkipWithError("the main menu never opened");
        return;
    }
    auto data = game::LoadedGameData();
    int best = -1;
    float bestArea = -1;
    size_t bestBlocks = 0;
    for (const auto& [id, m] : data->maps) {
        const float area = m.size.x * m.size.y;
        if (area > bestArea || (area == bestArea && m.blocks.size() > bestBlocks)) {
            best = id;
            bestArea = area;
            bestBlocks = m.blocks.size();
        }
    }
    const fs::path mapsDir = fs::path(BP_ASSETS_DIR) / "maps";
    const std::string scene = "MainGame_" + std::to_string(best);
    int polys = 0;
    for (auto _ : state) {
        game::MapData map;
        std::string error;
        if (!game::MapLoader::Load(mapsDir, best, map, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(map);
        auto op = platform::SceneManager::LoadSceneAsync(scene, true);
        g.driver->StepUntil(
            [&] { return platform::NavMesh::IsBaked() && platform::NavMesh::mapName() == scene; },
            600);
        polys = platform::NavMesh::PolygonCount();
        state.PauseTiming();
        platform::SceneManager::UnloadSceneAsync(scene);
        g.driver->Step(3);
        platform::NavMesh::Clear();
        state.ResumeTiming();
    }
    state.SetLabel(scene);
    state.counters["nav_polys"] = polys;
    state.counters["area_m2"] = bestArea;
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

// One simulated frame of a mission whose enemies all fight the (unhurt) player. The frame
// times of the run give the median and p99; peak_rss_mb is the process's peak so far.
void BM_MissionFrame(benchmark::State& state) {
    Game g;
    FillEnemies(kFightLevel, size_t(state.range(0)));
    if (!g.Play(kFightLevel)) {
        state.SkipWithError("the mission never started");
        return;
    }
    const size_t enemies = LivingEnemies();
    std::vector<double> frames;
    frames.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        FireIntoTheSky();
        const auto t0 = Clock::now();
        g.engine->Step();
        frames.push_back(Ms(Clock::now() - t0));
    }
    state.counters["enemies"] = double(enemies);
    state.counters["p50_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["peak_rss_mb"] = PeakRssMb();
    CountFighting(state);
}
BENCHMARK(BM_MissionFrame)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// A save point as the game makes one: one key changed (the gold a win paid), written in its
// own transaction into a real file in the temp folder; BM_ProfileSaveAll changes and writes
// every saved key, as each save did before the store skipped unchanged ones. p50_ms and p99_ms
// are over the single saves of the run.
void ProfileSaves(benchmark::State& state, bool everyKey) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("bp_bench_save_" + std::to_string(::getpid()) + (everyKey ? "_all" : "_point"));
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    {
        game::PlayerProfiles p(30);
        std::vector<double> saves;
        bool ok = p.Save();
        for (auto _ : state) {
            p.Gold += 1;
            if (everyKey) {
                p.IsTutorial = !p.IsTutorial;
                p.IsHandShopTutorial = !p.IsHandShopTutorial;
                p.dayFirstOpen += std::chrono::seconds(1);
                p.NoADS ^= 1;
                p.Rifles[0] ^= 1;
                p.Pistols[0] ^= 1;
                p.IsFreeFullHealth = !p.IsFreeFullHealth;
                p.IsFreeRun = !p.IsFreeRun;
                p.rifleType =
                    p.rifleType == game::Rifle::MP7 ? game::Rifle::AK47 : game::Rifle::MP7;
                p.pistolType =
                    p.pistolType == game::Pistol::DE ? game::Pistol::Pistol : game::Pistol::DE;
                p.Level += 1;
                p.MaxLevel = 3 - p.MaxLevel % 2;
                p.GrenadeCount ^= 1;
                p.GameLevels[0] += 1;
            }
            const auto t0 = Clock::now();
            ok = p.Save() && ok;
            const auto took = Clock::now() - t0;
            state.SetIterationTime(std::chrono::duration<double>(took).count());
            saves.push_back(Ms(took));
        }
        if (!ok) state.SkipWithError("a save failed");
        state.counters["p50_ms"] = Percentile(saves, 0.5);
        state.counters["p99_ms"] = Percentile(saves, 0.99);
    }
    platform::PlayerPrefs::Close();
    fs::remove_all(dir);
}
void BM_ProfileSavePoint(benchmark::State& state) {
    ProfileSaves(state, false);
}
void BM_ProfileSaveAll(benchmark::State& state) {
    ProfileSaves(state, true);
}
BENCHMARK(BM_ProfileSavePoint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(400);
BENCHMARK(BM_ProfileSaveAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(400);

// The ceiling (bench/gl_ceiling.h) in this process, so BM_RenderMission is compared against
// it in the same run.
void BM_GLCeiling(benchmark::State& state) {
    bench::RunGLCeiling(state, Surface());
}
BENCHMARK(BM_GLCeiling)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame of the fight above, world and HUD, rendered at 1280 × 720 with glFinish.
void BM_RenderMission(benchmark::State& state) {
    platform::Window* window = Surface();
    if (!window) {
        state.SkipWithError("no off-screen GL surface");
        return;
    }
    Game g(window);
    if (!bench::StartRenderedFight(g)) {
        state.SkipWithError("the mission never started");
        return;
    }
    // The finish keeps the set-up's frames out of the first measured one; what it waits for is
    // reported, since off-screen frames left unflushed would queue up there (seconds of them
    // on a rasterizer with few threads).
    const auto queued = Clock::now();
    glFinish();
    const double queuedMs = Ms(Clock::now() - queued);
    double stepMs = 0, finishMs = 0;
    const double processCpu = CpuMs(RUSAGE_SELF), mainCpu = CpuMs(RUSAGE_THREAD);
    for (auto _ : state) {
        auto t0 = Clock::now();
        bench::StepRenderedFight(g);
        auto t1 = Clock::now();
        glFinish();
        stepMs += Ms(t1 - t0);
        finishMs += Ms(Clock::now() - t1);
    }
    state.counters["step_ms"] = stepMs / double(state.iterations());
    // What the driver's rasterizer threads (and any other but the game's) spent a frame.
    state.counters["other_threads_cpu_ms"] =
        ((CpuMs(RUSAGE_SELF) - processCpu) - (CpuMs(RUSAGE_THREAD) - mainCpu)) /
        double(state.iterations());
    state.counters["finish_ms"] = finishMs / double(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["enemies"] = double(LivingEnemies());
    const auto& st = g.renderer->stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["objects"] = st.objectsDrawn;
    state.counters["triangles"] = st.meshTriangles;
    state.counters["ui_triangles"] = st.overlayTriangles;
    state.counters["queued_ms"] = queuedMs;
    CountFighting(state);
}
BENCHMARK(BM_RenderMission)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
