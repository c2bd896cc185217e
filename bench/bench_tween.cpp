#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_engine.h"

using namespace platform;

namespace {

EngineOptions Quiet() {
    EngineOptions o;
    o.logEcho = false;
    return o;
}

std::vector<Transform*> MakeTransforms(int n) {
    std::vector<Transform*> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(GameObject::Create("T")->transform());
    return out;
}

// One frame of N running tweens: half move transforms, half drive plain floats through
// callbacks, with a mix of eases.
void BM_TweenUpdate(benchmark::State& state) {
    const int n = int(state.range(0));
    Engine engine(Quiet());
    TweenEngine tweens(engine, size_t(n));
    std::vector<Transform*> ts = MakeTransforms(n / 2);
    std::vector<float> values(size_t(n - n / 2), 0.f);
    for (int i = 0; i < n / 2; ++i)
        TweenLocalPosition(ts[size_t(i)], glm::vec3(1, 2, 3), 1e6f).SetEase(Ease(i % 22));
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1e6f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.Advance(1.f / 60.f, 1.f / 60.f);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = double(tweens.ActiveCount());
}
BENCHMARK(BM_TweenUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Baseline for the figure above: the same work written as a bare loop over the transforms and
// floats (each with its own ease and progress), with no engine, no handles, no target checks.
void BM_TweenUpdateRawLoop(benchmark::State& state) {
    const int n = int(state.range(0));
    Engine engine(Quiet());
    std::vector<Transform*> ts = MakeTransforms(n / 2);
    std::vector<float> values(size_t(n - n / 2), 0.f);
    std::vector<float> elapsed(size_t(n), 0.f);
    for (auto _ : state) {
        for (size_t i = 0; i < ts.size(); ++i) {
            elapsed[i] += 1.f / 60.f;
            const float t = EvaluateEase(Ease(i % 22), elapsed[i] / 1e6f);
            ts[i]->SetLocalPosition(glm::vec3(1, 2, 3) * t);
        }
        for (size_t i = 0; i < values.size(); ++i) {
            float& e = elapsed[ts.size() + i];
            e += 1.f / 60.f;
            values[i] = EvaluateEase(Ease::InOutSine, e / 1e6f);
        }
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_TweenUpdateRawLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting a tween with the usual settings from a warm pool, then letting it go; `allocs` is
// heap allocations per start.
void BM_TweenStart(benchmark::State& state) {
    Engine engine(Quiet());
    TweenEngine tweens(engine, 64);
    Transform* t = GameObject::Create("Text")->transform();
    int completed = 0;
    auto once = [&] {
        Tween tw = PunchScale(t, glm::vec3(0.2f), 0.3f, 10, 1.f)
                       .SetId("12ScaleIn")
                       .SetIgnoreTimeScale()
                       .OnComplete([&completed] { ++completed; });
        tw.Kill(true);
        tweens.Advance(0.f, 0.f);
    };
    for (int i = 0; i < 256; ++i) once();  // warm the pool
    const long long before = bench::Allocs();
    for (auto _ : state) once();
    state.counters["allocs"] =
        benchmark::Counter(double(bench::Allocs() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(completed);
}
BENCHMARK(BM_TweenStart);

}  // namespace

BENCHMARK_MAIN();
