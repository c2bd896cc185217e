// Core package costs against their plain baselines, each pair measured in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

// The counter's sized delete frees what its operator new took with malloc; GCC cannot see
// that pairing through the replacement and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "alloc_counter.h"
#pragma GCC diagnostic pop
#include "core/event_manager.h"
#include "core/fast_pool_manager.h"
#include "core/game_events.h"
#include "core/process_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"

namespace {

using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::ShotEvent;

// Both event benchmarks call this same handler, so the work per call is equal and the gap between
// their times is the cost of delivery.
class Listener : public platform::Component {
  public:
    void ShotEventCallback(const ShotEvent& e) { total += e.CurrentAmmo; }
    long long total = 0;
};

// `before` has to be read after set-up and just ahead of the timed loop, since the count is for
// the whole process and whatever is allocated in between is charged to the loop. kAvgIterations
// divides by the iteration count: 3000 allocations over 1000 iterations report as 3.
void SetAllocs(benchmark::State& state, long long before) {
    state.counters["allocs"] =
        benchmark::Counter(double(bench::Allocs() - before), benchmark::Counter::kAvgIterations);
}

void BM_EventBusRaise(benchmark::State& state) {
    EventManager bus;
    // The bus is given raw pointers, so each Listener lives in its own heap block: its address
    // stays put when the vector grows.
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Listener>());
        bus.AddListener<&Listener::ShotEventCallback>(listeners.back().get());
    }
    ShotEvent e;
    e.CurrentAmmo = 1;
    const long long before = bench::Allocs();
    for (auto _ : state) {
        bus.Raise(e);
        // Makes the compiler treat the totals as read from outside, so it can't drop or merge the
        // additions of successive iterations.
        benchmark::ClobberMemory();
    }
    SetAllocs(state, before);
    // front() needs at least one listener, so the registered argument must stay 1 or more.
    benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_EventBusRaise)->Arg(8);

// The same listeners and event as BM_EventBusRaise, reached through a plain vector of
// std::function: one indirect call per listener and no bus.
void BM_DirectCallBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::function<void(const ShotEvent&)>> calls;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<Listener>());
        Listener* l = listeners.back().get();
        calls.emplace_back([l](const ShotEvent& e) { l->ShotEventCallback(e); });
    }
    ShotEvent e;
    e.CurrentAmmo = 1;
    const long long before = bench::Allocs();
    for (auto _ : state) {
        for (const auto& call : calls) call(e);
        benchmark::ClobberMemory();
    }
    SetAllocs(state, before);
    benchmark::DoNotOptimize(listeners.front()->total);
}
BENCHMARK(BM_DirectCallBaseline)->Arg(8);

// A pooled effect: a root with two children, a few components.
class Spin : public platform::Component {
  public:
    float speed = 90.f;
};

// The engine is the first member, so it is built before the constructor body registers the prefab
// and creates objects, and `prefab` is a plain pointer that the fixture does not delete. One
// effect is three objects with a Spin on each.
struct PoolFixture {
    PoolFixture() : engine(Quiet()) {
        platform::Resources::RegisterPrefab("Effect", [] {
            auto* root = platform::GameObject::Create("Effect");
            root->AddComponent<Spin>();
            platform::GameObject::Create("Flash", root->transform())->AddComponent<Spin>();
            platform::GameObject::Create("Smoke", root->transform())->AddComponent<Spin>();
            return root;
        });
        prefab = platform::Resources::Load("Effect");
        platform::GameObject::Create("Pools")
            ->AddComponent<Korvex::Core::Runtime::Pool::FastPoolManager>();
    }
    // Static because it runs in the initializer list, before any member exists.
    static platform::EngineOptions Quiet() {
        platform::EngineOptions o;
        o.logEcho = false;
        return o;
    }
    platform::Engine engine;
    platform::GameObject* prefab = nullptr;
};

void BM_FastPoolSpawnDespawn(benchmark::State& state) {
    PoolFixture f;
    using Korvex::Core::Runtime::Pool::FastPoolManager;
    auto* pool = FastPoolManager::CreatePool(f.prefab, true, 4, 0);
    // Warm: one full cycle so every list the cycle touches has its capacity.
    pool->FastDestroy(pool->FastInstantiate());
    const long long before = bench::Allocs();
    for (auto _ : state) {
        // Same position and identity rotation (glm's quat takes w first) as in
        // BM_InstantiateDestroy, so the two loops differ only in where the object comes from.
        platform::GameObject* go = pool->FastInstantiate(glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
        pool->FastDestroy(go);
    }
    SetAllocs(state, before);
}
BENCHMARK(BM_FastPoolSpawnDespawn);

// The unpooled counterpart: every iteration clones the three-object effect and destroys it. There
// is no warm-up cycle here, so one-time allocations of the first pass are averaged in.
void BM_InstantiateDestroy(benchmark::State& state) {
    PoolFixture f;
    const long long before = bench::Allocs();
    for (auto _ : state) {
        platform::GameObject* go =
            platform::Instantiate(f.prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
        // Nothing steps the engine inside this loop, so the clone is destroyed on the spot and its
        // teardown is part of the timed iteration.
        platform::DestroyImmediate(go);
    }
    SetAllocs(state, before);
}
BENCHMARK(BM_InstantiateDestroy);

using Korvex::Core::Runtime::Process::Process;
using Korvex::Core::Runtime::Process::ProcessManager;

// Two kinds of job, alternating, on both sides: the compiler cannot guess the target of the
// call and inline it, so the baseline is one real virtual dispatch per object, as the
// scheduler's is.
class Ticker : public Process {
  public:
    void Update(float dt) override { elapsed += dt; }
    void Pause(bool) override {}
    void OnBegin() override {}
    void OnTerminate() override {}
    float elapsed = 0;
};
// Derives from Ticker to reuse its empty overrides; its Update does not call the base, so
// `elapsed` stays 0.
class Counter : public Ticker {
  public:
    void Update(float) override { ++count; }
    int count = 0;
};

// Odd indices get a Counter and even ones a Ticker, so 10000 processes are 5000 of each,
// interleaved.
void BM_ProcessUpdate(benchmark::State& state) {
    ProcessManager manager;
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 2)
            manager.LaunchProcess(std::make_shared<Counter>());
        else
            manager.LaunchProcess(std::make_shared<Ticker>());
    }
    const long long before = bench::Allocs();
    for (auto _ : state) {
        manager.UpdateProcesses(1.f / 60.f);
        benchmark::ClobberMemory();
    }
    SetAllocs(state, before);
}
BENCHMARK(BM_ProcessUpdate)->Arg(10000);

class Tickable {
  public:
    virtual ~Tickable() = default;
    virtual void Update(float dt) = 0;
};
class PlainTicker : public Tickable {
  public:
    void Update(float dt) override { elapsed += dt; }
    float elapsed = 0;
};
class PlainCounter : public Tickable {
  public:
    void Update(float) override { ++count; }
    int count = 0;
};

// Mirrors BM_ProcessUpdate without the manager: same count, same alternation, and objects also
// made with make_shared, so each sits in its own heap block.
void BM_VirtualCallBaseline(benchmark::State& state) {
    std::vector<std::shared_ptr<Tickable>> items;
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 2)
            items.push_back(std::make_shared<PlainCounter>());
        else
            items.push_back(std::make_shared<PlainTicker>());
    }
    const long long before = bench::Allocs();
    for (auto _ : state) {
        // Iterating by reference avoids copying the shared_ptr, whose reference counting would add
        // to the baseline's cost per item.
        for (const auto& item : items) item->Update(1.f / 60.f);
        benchmark::ClobberMemory();
    }
    SetAllocs(state, before);
}
BENCHMARK(BM_VirtualCallBaseline)->Arg(10000);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace; the BENCHMARK lines above have
// registered themselves during static initialization by the time it runs.
BENCHMARK_MAIN();
