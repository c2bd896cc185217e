// The engine's per-frame dispatch against the plainest baseline: the same number of virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

using namespace platform;

namespace {

struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct Plain : PlainBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};
// A second class, so that the compiler cannot turn the baseline's calls into direct ones.
struct PlainOther : PlainBase {
    int ticks = 0;
    void Update() override { ticks += 2; }
};

struct Waiter : Component {
    Routine Loop() {
        for (;;) co_await NextFrame{};
    }
};

EngineOptions Quiet() {
    EngineOptions o;
    o.logEcho = false;
    return o;
}

// Times whole frames after two to settle in: heap allocations a frame, and `n` items a frame.
void TimeFrames(benchmark::State& state, Engine& engine, int n) {
    engine.Step();
    engine.Step();
    const long long a0 = bench::Allocs();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Step();
        ++frames;
    }
    state.counters["allocs"] = double(bench::Allocs() - a0) / double(frames);
    state.SetItemsProcessed(frames * n);
}

// A whole engine frame whose only work is the Update pass of n components.
void BM_UpdateDispatch(benchmark::State& state) {
    Engine engine(Quiet());
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("T")->AddComponent<Ticker>();
    TimeFrames(state, engine, n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

void BM_VirtualCallBaseline(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < n - 1; ++i) objects.push_back(std::make_unique<Plain>());
    objects.push_back(std::make_unique<PlainOther>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_VirtualCallBaseline)->Arg(10000);

void BM_RoutineResume(benchmark::State& state) {
    Engine engine(Quiet());
    const int n = int(state.range(0));
    GameObject* go = GameObject::Create("R");
    auto* w = go->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) w->StartCoroutine(w->Loop());
    TimeFrames(state, engine, n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
