#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "alloc_counter.h"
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

// Where cube i of 200 sits: a 20 × 10 wall in front of the camera, all of it in view.
glm::vec3 CubePosition(int i) {
    return {float(i % 20) * 0.9f - 8.55f, float(i / 20) * 0.9f - 4.05f, 12.f};
}

// The ceiling: the same cubes drawn with raw GL, one uniform update and one draw each, the
// simplest lit renderer possible. BM_RenderFrame is compared against it.
void BM_GLCeiling(benchmark::State& state) {
    Window* window = Surface();
    if (!window) {
        state.SkipWithError("no off-screen GL surface");
        return;
    }
    const int n = int(state.range(0));
    const char* vs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() { vNormal = mat3(uModel) * aNormal; gl_Position = uMvp * vec4(aPos, 1.0); })";
    const char* fs = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec3 uColor;
out vec4 frag;
void main() {
    float d = max(dot(normalize(vNormal), normalize(vec3(-0.3, 1.0, -0.4))), 0.0);
    frag = vec4(uColor * (0.35 + 0.65 * d), 1.0);
})";
    auto compile = [](GLenum type, const char* src) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(prog);
    const GLint mvpLoc = glGetUniformLocation(prog, "uMvp");
    const GLint modelLoc = glGetUniformLocation(prog, "uModel");
    const GLint colorLoc = glGetUniformLocation(prog, "uColor");

    auto cube = Mesh::Box(glm::vec3(0.6f));
    GLuint vao, vbo, ibo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(cube->vertices.size() * sizeof(MeshVertex)),
                 cube->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          (void*)offsetof(MeshVertex, normal));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(cube->indices.size() * 4),
                 cube->indices.data(), GL_STATIC_DRAW);

    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const glm::mat4 proj =
        glm::perspectiveLH_NO(glm::radians(60.f), float(kWidth) / kHeight, 0.1f, 500.f);
    const glm::mat4 vp = proj * view;
    for (auto _ : state) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.5f, 0.7f, 0.9f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glUseProgram(prog);
        glBindVertexArray(vao);
        for (int i = 0; i < n; ++i) {
            const glm::mat4 model = glm::translate(glm::mat4(1.f), CubePosition(i));
            const glm::mat4 mvp = vp * model;
            glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, glm::value_ptr(mvp));
            glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(model));
            glUniform3f(colorLoc, 0.8f, 0.5f + 0.1f * float(i % 4), 0.3f);
            glDrawElements(GL_TRIANGLES, GLsizei(cube->indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteProgram(prog);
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
    for (int i = 0; i < int(state.range(0)); ++i) {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetPosition(CubePosition(i));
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
    for (int i = 0; i < 10; ++i) {
        auto node = [&](const char* name, glm::vec2 pos, glm::vec2 size) {
            GameObject* go = GameObject::Create(name, cgo->transform());
            auto* rt = go->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.f);
            rt->sizeDelta = size;
            rt->SetAnchoredPosition(pos);
            return go;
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
        bar->SetFillAmount(0.1f * float(i + 1));
    }
    for (int i = 0; i < 60; ++i) {
        engine.Step();
        renderer.Finish();
    }
    const long long allocsBefore = bench::Allocs();
    for (auto _ : state) {
        engine.Step();
        renderer.Finish();
    }
    state.counters["allocs_per_frame"] =
        double(bench::Allocs() - allocsBefore) / double(std::max<int64_t>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["objects"] = renderer.stats().objectsDrawn;
    state.counters["particles"] = ps->particleCount();
    state.counters["ui_triangles"] = renderer.stats().overlayTriangles;
    engine.Shutdown();
}

}  // namespace

BENCHMARK(BM_GLCeiling)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
