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

#include "game/flow/data/game_data.h"
#include "game/flow/data/map_loader.h"
#include "game/flow/data/player_profiles.h"
#include "game/flow/game_controller.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/main_game_map_controller.h"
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

// The fight above with its HUD on the off-screen surface, set up and warmed: shaders, meshes
// and the glyph atlas are made on the first frames that need them. Null (the benchmark skipped)
// when there is no surface or the mission never started.
struct RenderedMission {
    std::unique_ptr<Game> game;
    double queuedMs = 0;  // what the finish after the set-up waited for
};

RenderedMission StartRenderedMission(benchmark::State& state, float forcedScale) {
    RenderedMission m;
    platform::Window* window = Surface();
    if (!window) {
        state.SkipWithError("no off-screen GL surface");
        return m;
    }
    m.game = std::make_unique<Game>(window);
    if (!bench::StartRenderedFight(*m.game, forcedScale)) {
        state.SkipWithError("the mission never started");
        m.game.reset();
        return m;
    }
    // The finish keeps the set-up's frames out of the first measured one; what it waits for
    // is reported, since off-screen frames left unflushed would queue up there (seconds of
    // them on a rasterizer with few threads).
    const auto queued = Clock::now();
    glFinish();
    m.queuedMs = Ms(Clock::now() - queued);
    return m;
}

// One frame as the benchmarks time it: the enemies hear the player (the view stays level on
// the map), the engine steps, and glFinish waits for the GPU's part.
double RenderOneFrame(Game& g, double* stepMs = nullptr) {
    const auto t0 = Clock::now();
    bench::StepRenderedFight(g);
    const auto t1 = Clock::now();
    glFinish();
    if (stepMs) *stepMs += Ms(t1 - t0);
    return Ms(Clock::now() - t0);
}

// A whole frame of the fight above, world and HUD, rendered at 1280 × 720 with glFinish: at
// a render scale of 1 (the argument 100) or at the player's default, Auto (0), where dynamic
// resolution holds the frame inside the 60 fps budget. p50 and p99 are of the timed frames.
void BM_RenderMission(benchmark::State& state) {
    // Both start timing at the same moment of the fight; dynamic resolution settles within its
    // first hundred frames, well inside the timed ones.
    RenderedMission m = StartRenderedMission(state, float(state.range(0)) / 100.f);
    if (!m.game) return;
    Game& g = *m.game;
    std::vector<double> frames;
    frames.reserve(4096);
    double stepMs = 0, scaleSum = 0, minScale = 1;
    const int changesBefore = g.renderer->dynamicResolution().changes();
    const double processCpu = CpuMs(RUSAGE_SELF), mainCpu = CpuMs(RUSAGE_THREAD);
    for (auto _ : state) {
        frames.push_back(RenderOneFrame(g, &stepMs));
        const float s = g.renderer->stats().renderScale;
        scaleSum += s;
        minScale = std::min(minScale, double(s));
    }
    const double n = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["step_ms"] = stepMs / n;
    // What the driver's rasterizer threads (and any other but the game's) spent a frame.
    state.counters["other_threads_cpu_ms"] =
        ((CpuMs(RUSAGE_SELF) - processCpu) - (CpuMs(RUSAGE_THREAD) - mainCpu)) / n;
    state.counters["p50_ms"] = Percentile(frames, 0.5);
    state.counters["p99_ms"] = Percentile(frames, 0.99);
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["scale"] = scaleSum / n;
    state.counters["min_scale"] = minScale;
    state.counters["scale_changes"] = g.renderer->dynamicResolution().changes() - changesBefore;
    state.counters["enemies"] = double(LivingEnemies());
    const auto& st = g.renderer->stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["objects"] = st.objectsDrawn;
    state.counters["triangles"] = st.meshTriangles;
    state.counters["ui_triangles"] = st.overlayTriangles;
    state.counters["queued_ms"] = m.queuedMs;
    CountFighting(state);
}
BENCHMARK(BM_RenderMission)
    ->ArgName("scale")
    ->Arg(100)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// What each part of the mission frame costs, at a render scale of 1 and at 0.6 (the lowest
// dynamic resolution picks in a mission), measured by switching it off: the frames of the run
// take turns among the variants, so all of them see the same fight. share_<part>_<scale> is
// the share of the whole frame's median time that the frame without the part saves;
// cpu_<part>_<scale> the same of the rasterizer threads' CPU time. The label names the
// program whose absence saves the most rasterizer time at a scale of 1.
void BM_RenderMissionPasses(benchmark::State& state) {
    using platform::RenderPass;
    using platform::RenderProgram;
    struct Part {
        const char* name;
        int pass = -1, program = -1;  // what is switched off
        const char* programLabel = nullptr;
    };
    const Part parts[] = {
        {"frame"},
        {"sky", int(RenderPass::Sky), -1, "sky"},
        {"opaque_world", int(RenderPass::OpaqueWorld)},
        {"first_person", int(RenderPass::FirstPerson)},
        {"effects", int(RenderPass::Effects)},
        {"canvas", int(RenderPass::Canvas)},
        {"lit", -1, int(RenderProgram::Lit), "lit (world and weapon meshes)"},
        {"effects_program", -1, int(RenderProgram::Effects), "effects (particles, trails)"},
        {"text", -1, int(RenderProgram::Text), "text (canvas and floating text)"},
        {"canvas_solid", -1, int(RenderProgram::CanvasSolid), "canvas solid shapes"},
        {"upscale", -1, int(RenderProgram::Upscale), "upscale"},
    };
    const float scales[] = {1.f, 0.6f};
    struct Variant {
        const Part* part;
        float scale;
        std::vector<double> ms, cpu;
    };
    std::vector<Variant> variants;
    for (float scale : scales)
        for (const Part& part : parts)
            if (scale < 1.f || part.program != int(RenderProgram::Upscale))
                variants.push_back({&part, scale, {}, {}});
    RenderedMission m = StartRenderedMission(state, 1.f);
    if (!m.game) return;
    Game& g = *m.game;
    platform::Renderer& r = *g.renderer;
    auto vary = [&r](const Variant& v, bool on) {
        if (v.part->pass >= 0) r.SetPassEnabled(RenderPass(v.part->pass), !on);
        if (v.part->program >= 0) r.SetProgramEnabled(RenderProgram(v.part->program), !on);
        r.ForceRenderScale(on ? v.scale : 1.f);
    };
    for (auto _ : state) {
        for (Variant& v : variants) {
            vary(v, true);
            // One frame first, so the switch (and the frame before, of another variant) stays
            // out of the timed one.
            RenderOneFrame(g);
            const double processCpu = CpuMs(RUSAGE_SELF), mainCpu = CpuMs(RUSAGE_THREAD);
            v.ms.push_back(RenderOneFrame(g));
            v.cpu.push_back((CpuMs(RUSAGE_SELF) - processCpu) - (CpuMs(RUSAGE_THREAD) - mainCpu));
            vary(v, false);
        }
    }
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / double(v.size());
    };
    std::string costliest;
    double costliestSaving = -1e9;
    const Variant* whole = nullptr;
    for (const Variant& v : variants) {
        const std::string at = v.scale < 1.f ? "_0.6" : "_1.0";
        if (v.part == &parts[0]) {
            whole = &v;
            state.counters["frame_ms" + at] = Percentile(v.ms, 0.5);
            state.counters["frame_cpu_ms" + at] = mean(v.cpu);
            continue;
        }
        const double baseMs = Percentile(whole->ms, 0.5), baseCpu = mean(whole->cpu);
        const double saving = baseMs - Percentile(v.ms, 0.5), cpuSaving = baseCpu - mean(v.cpu);
        state.counters["share_" + std::string(v.part->name) + at] = saving / baseMs;
        state.counters["cpu_" + std::string(v.part->name) + at] = cpuSaving / baseCpu;
        if (v.scale == 1.f && v.part->programLabel && cpuSaving > costliestSaving) {
            costliestSaving = cpuSaving;
            costliest = v.part->programLabel;
        }
    }
    state.SetLabel("costliest program: " + costliest);
    state.counters["frames_per_variant"] = double(variants[0].ms.size());
}
BENCHMARK(BM_RenderMissionPasses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
