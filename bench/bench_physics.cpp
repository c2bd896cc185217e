// Physics queries and navigation on a large synthetic map, each beside a baseline from the same
// run: rays against the bare floor, a short path, and collecting the geometry that a bake reads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "alloc_counter.h"
#include "physics_scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

using namespace platform;

namespace {

// The map's half size, metres: larger than any mission map the game ships.
constexpr float kHalf = 60.f;

// An engine with physics and navigation, and a map of a floor, `boxes` crates and walls of
// random sizes and turns, and a few ramps onto platforms.
struct World : bench::PhysicsScene {
    explicit World(int boxes) {
        auto box = [](const glm::vec3& at, const glm::vec3& size, float yaw) {
            auto* go = GameObject::Create("Box");
            go->transform()->SetPosition(at);
            go->transform()->SetEulerAngles({0, yaw, 0});
            go->AddComponent<BoxCollider>()->SetSize(size);
        };
        box({0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}, 0);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-kHalf + 3, kHalf - 3), size(0.6f, 4.f),
            height(0.5f, 3.f), yaw(0.f, 90.f);
        for (int i = 0; i < boxes; ++i) {
            const float h = height(rng);
            box({pos(rng), h / 2, pos(rng)}, {size(rng), h, size(rng)}, yaw(rng));
        }
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 at(pos(rng), 0, pos(rng));
            auto* ramp = GameObject::Create("Ramp");
            ramp->transform()->SetPosition(at + glm::vec3(0, 0.75f, 0));
            ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({3, 1.5f, 4}));
            box(at + glm::vec3(0, 0.75f, 4), {3, 1.5f, 4}, 0);
        }
        engine->Step();
        Physics::SyncTransforms();
    }
};

// Rays from the middle of the map in a fan of directions at chest height.
void Rays(benchmark::State& state, int boxes) {
    World w(boxes);
    int i = 0, hits = 0;
    RaycastHit hit;
    const long long a0 = bench::Allocs();
    for (auto _ : state) {
        const float a = float(i++ % 360) * 0.0174533f;
        hits += Physics::Raycast({0, 1.2f, 0}, {std::sin(a), -0.02f, std::cos(a)}, hit, 200.f);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs"] = double(bench::Allocs() - a0) / double(state.iterations());
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
}

void BM_Raycast(benchmark::State& state) {
    Rays(state, int(state.range(0)));
}
BENCHMARK(BM_Raycast)->Arg(0)->Arg(500);

// One fixed step of the world (every static body checked against its Transform, a few bodies
// falling and resting, trigger pairs) and one character move, on the map against an empty one.
void BM_PhysicsFrame(benchmark::State& state) {
    World w(int(state.range(0)));
    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    for (int i = 0; i < 4; ++i) {
        auto* ball = GameObject::Create("Grenade");
        ball->transform()->SetPosition({float(i), 3, 2});
        ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
        ball->AddComponent<Rigidbody>();
    }
    auto* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    int frame = 0;
    const long long a0 = bench::Allocs();
    for (auto _ : state) {
        const float a = float(frame++) * 0.05f;
        w.physics->FixedStep(0.02f);
        cc->SetHeight(2.f);  // as the game's controller does every frame
        cc->SetCenter({0, 1, 0});
        cc->Move({std::sin(a) * 0.1f, -0.05f, std::cos(a) * 0.1f});
    }
    state.counters["allocs"] = double(bench::Allocs() - a0) / double(state.iterations());
}
BENCHMARK(BM_PhysicsFrame)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// Corner to corner of the map (through the crates), against a 5 m path in open floor.
void Paths(benchmark::State& state, const glm::vec3& from, const glm::vec3& to) {
    World w(500);
    if (!NavMesh::Bake("bench")) {
        state.SkipWithError("bake failed");
        return;
    }
    NavMeshPath path;
    path.corners.reserve(256);
    const long long a0 = bench::Allocs();
    for (auto _ : state) {
        NavMesh::CalculatePath(from, to, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["allocs"] = double(bench::Allocs() - a0) / double(state.iterations());
    state.counters["corners"] = double(path.corners.size());
    state.counters["metres"] = double(path.Length());
}

void BM_NavPath(benchmark::State& state) {
    Paths(state, {-kHalf + 1, 0, -kHalf + 1}, {kHalf - 1, 0, kHalf - 1});
}
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);

void BM_NavPathShort(benchmark::State& state) {
    Paths(state, {-kHalf + 1, 0, -kHalf + 1}, {-kHalf + 1, 0, -kHalf + 6});
}
BENCHMARK(BM_NavPathShort)->Unit(benchmark::kMicrosecond);

// One navigation update of N agents chasing a target that moves every frame, each told its new
// destination every frame (as chasing AI does), against the update alone with fixed targets.
void Crowd(benchmark::State& state, bool chase) {
    World w(500);
    const int n = int(state.range(0));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("Enemy");
        go->transform()->SetPosition({-20.f + 2.f * float(i % 10), 0, -20.f + 4.f * float(i / 10)});
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    if (!NavMesh::Bake("bench")) {
        state.SkipWithError("bake failed");
        return;
    }
    for (NavMeshAgent* a : agents) a->SetDestination({20, 0, 20});
    for (int i = 0; i < 30; ++i) w.nav->UpdateAgents(1.f / 60.f);
    int frame = 0;
    const long long a0 = bench::Allocs();
    for (auto _ : state) {
        if (chase) {
            const float t = float(frame++) / 60.f;
            const glm::vec3 target(20.f + 5.f * std::sin(t), 0, 20.f + 5.f * std::cos(t));
            for (NavMeshAgent* a : agents) a->SetDestination(target);
        }
        w.nav->UpdateAgents(1.f / 60.f);
    }
    state.counters["allocs"] = double(bench::Allocs() - a0) / double(state.iterations());
}
void BM_NavCrowd(benchmark::State& state) {
    Crowd(state, true);
}
BENCHMARK(BM_NavCrowd)->Arg(20)->Unit(benchmark::kMicrosecond);
void BM_NavCrowdFixedTargets(benchmark::State& state) {
    Crowd(state, false);
}
BENCHMARK(BM_NavCrowdFixedTargets)->Arg(20)->Unit(benchmark::kMicrosecond);

// The whole bake of the large map; target at most 100 ms.
void BM_NavBake(benchmark::State& state) {
    World w(500);
    for (auto _ : state) {
        const bool ok = NavMesh::Bake("bench");
        benchmark::DoNotOptimize(ok);
    }
    state.counters["polys"] = double(NavMesh::PolygonCount());
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

// Baseline of the bake: only gathering the triangles it rasterizes.
void BM_NavBakeGeometry(benchmark::State& state) {
    World w(500);
    TriangleMesh geo;
    for (auto _ : state) {
        geo.Clear();
        Physics::CollectStaticGeometry(geo);
        benchmark::DoNotOptimize(geo.vertices.data());
    }
    state.counters["triangles"] = double(geo.triangleCount());
}
BENCHMARK(BM_NavBakeGeometry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
