/*
 * Times two ways of drawing a 1280 × 720 frame, raw GL cubes and a full engine scene, so the
 * engine's cost can be read against the bare drawing cost. Both take their window from Surface(),
 * which opens it on first use and shares it for the rest of the process. The engine benchmark
 * builds its own engine, systems and scene on each call, steps through warm-up frames, then times
 * step plus finish and reports counters from the renderer and the allocation counter.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "gl_ceiling_benchmark.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

using namespace platform;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// One off-screen 1280 × 720 surface for every benchmark of the run.
Window* Surface() {
    // The initializer runs once, on the first call. A failed open is remembered as null, so later
    // callers get null as well and no second attempt is made.
    static Window* window = [] {
        auto* w = new Window();
        if (!w->Open({.width = kWidth, .height = kHeight, .offscreen = true, .vsync = false})) {
            delete w;
            return static_cast<Window*>(nullptr);
        }
        return w;
    }();
    return window;
}

// The ceiling (bench/gl_ceiling.h): the same cubes with raw GL. BM_RenderFrame is compared
// against it.
void BM_GLCeiling(benchmark::State& state) {
    bench::RunGLCeiling(state, Surface());
}

// A whole engine frame at 1280 × 720: 200 lit cubes in four materials, a particle system,
// and a canvas of 30 elements (10 texts, 10 rounded images, 10 filled bars) over a gradient
// sky, with glFinish so the GPU work is counted.
void BM_RenderFrame(benchmark::State& state) {
    Window* window = Surface();
    if (!window) {
        state.SkipWithError("no off-screen GL surface");
        return;
    }
    EngineOptions options;
    options.logEcho = false;
    Engine engine(options);
    Font::SetDirectory(std::string(BP_ASSETS_DIR) + "/fonts");
    Renderer renderer(window);
    // The engine receives plain pointers to these two locals, so they have to outlive its use of
    // them; that is why Shutdown() runs at the end of the function, before either is destroyed.
    CanvasSystem canvas(&renderer);
    engine.AddSystem(&renderer);
    engine.AddSystem(&canvas);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetLocalEulerAngles({50, 30, 0});
    auto mesh = Mesh::Box(glm::vec3(0.6f));
    std::shared_ptr<Material> mats[4];
    for (int m = 0; m < 4; ++m)
        mats[m] = Material::Create({0.8f, 0.5f + 0.1f * float(m), 0.3f, 1.f});
    // All cubes share one mesh and take the materials in turn: with an argument of 200, each of
    // the four materials is on 50 cubes.
    for (int i = 0; i < int(state.range(0)); ++i) {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetPosition(bench::CeilingCubePosition(i));
        go->AddComponent<MeshRenderer>(mesh, mats[i % 4]);
    }
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({0, 0, 8});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->rateOverTime = 100.f;

    GameObject* cgo = GameObject::Create("Canvas");
    cgo->AddComponent<RectTransform>();
    cgo->AddComponent<Canvas>();
    // Each pass adds one column of text, panel and bar. Columns start 180 apart, from x = 40 to x
    // = 1660, which is more than the widest element (170), so neighbours don't overlap.
    for (int i = 0; i < 10; ++i) {
        auto node = [&](const char* name, glm::vec2 pos, glm::vec2 size) {
            return CreateRect(name, cgo->transform(), glm::vec2(0.f), pos, size)->gameObject();
        };
        auto* text =
            node("Text", {40.f + 180.f * float(i), 960.f}, {170, 60})->AddComponent<Text>();
        text->text = "Score " + std::to_string(i * 125);
        text->fontSize = 40.f;
        auto* img =
            node("Panel", {40.f + 180.f * float(i), 820.f}, {160, 120})->AddComponent<Image>();
        img->sprite = Sprite::RoundedRect(20.f);
        img->color = {0, 0, 0, 0.5f};
        auto* bar = node("Bar", {40.f + 180.f * float(i), 60.f}, {160, 40})->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        // The bars step from 0.1 for the first to 1.0 for the last, so ten different fill amounts
        // are drawn.
        bar->SetFillAmount(0.1f * float(i + 1));
    }
    // These untimed frames take the first-use work, and they come before the allocation snapshot
    // so that it stays out of allocs_per_frame too.
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        renderer.Finish();
    }
    const long long allocsBefore = bench::Allocs();
    for (auto _ : state) {
        engine.Step();
        renderer.Finish();
    }
    // The maximum with 1 avoids a division by zero; 600 allocations over 300 iterations would
    // report 2.
    state.counters["allocs_per_frame"] =
        double(bench::Allocs() - allocsBefore) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // These are read once after the loop, so they are not averages over the run.
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["objects"] = renderer.stats().objectsDrawn;
    state.counters["particles"] = ps->particleCount();
    state.counters["ui_triangles"] = renderer.stats().overlayTriangles;
    engine.Shutdown();
}

}  // namespace

// Real time is used because waiting for the GPU takes little CPU time; it is also the time the fps
// rate is divided by.
BENCHMARK(BM_GLCeiling)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
