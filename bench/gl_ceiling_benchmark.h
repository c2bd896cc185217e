#pragma once
// BM_GLCeiling's body: the ceiling's frames (gl_ceiling.h), each finished before the next.
#include <benchmark/benchmark.h>

#include "gl_ceiling.h"
#include "platform/render/window.h"

namespace bench {

inline void RunGLCeiling(benchmark::State& state, platform::Window* window) {
    if (!window) {
        state.SkipWithError("no off-screen GL surface");
        return;
    }
    const GLCeiling ceiling(int(state.range(0)));
    for (auto _ : state) {
        ceiling.Draw();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
