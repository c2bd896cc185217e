// The render benchmark of the web build, run by its page (bench_web.html) in one page load:
// BM_GLCeiling/200 and BM_RenderMission of the desktop runners, drawn by the web back end on
// the page's WebGL 2 canvas at 1280 × 720. The browser shows a frame only when the page yields
// and holds that to the display's rate, so each frame is timed from its first call to the end
// of a glFinish, as the desktop times its off-screen frames, and never by the frame interval.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game_harness.h"
#include "gl_ceiling.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// What the page's runs share: the ceiling's scene, made by the first run that needs it, and
// the fight of the last mission run.
struct Runs {
    std::unique_ptr<bench::GLCeiling> ceiling;
    std::unique_ptr<bench::Game> game;
};
Runs& R() {
    static Runs r;
    return r;
}

// Frames of `frame` until `seconds` of them are timed (at least 10); the mean is what the
// desktop's real-time figure is, the step share is the work before the finish.
// The browser's glFinish returns before the GPU process has drawn anything (it waits for no
// reply), so a frame ends with a read of one pixel: that waits until every draw into the
// canvas is done, as a finish would.
void FinishOnGpu() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

template <class Frame>
nlohmann::json TimeFrames(double seconds, Frame&& frame) {
    std::vector<double> frames, steps;
    double total = 0;
    while (total < seconds * 1000.0 || frames.size() < 10) {
        const auto t0 = Clock::now();
        frame();
        const auto t1 = Clock::now();
        FinishOnGpu();
        const double ms = Ms(Clock::now() - t0);
        frames.push_back(ms);
        steps.push_back(Ms(t1 - t0));
        total += ms;
    }
    double stepTotal = 0;
    for (double s : steps) stepTotal += s;
    const double n = double(frames.size());
    return {{"frames", frames.size()},
            {"ms", total / n},
            {"fps", 1000.0 * n / total},
            {"step_ms", stepTotal / n},
            {"finish_ms", (total - stepTotal) / n},
            {"p50_ms", Percentile(frames, 0.5)},
            {"p99_ms", Percentile(frames, 0.99)}};
}

nlohmann::json RunCeiling(double seconds) {
    if (!R().ceiling) {
        R().ceiling = std::make_unique<bench::GLCeiling>(200);
        // The first frames compile and upload; the desktop's benchmark library runs a few
        // before it measures, too.
        for (int i = 0; i < 10; ++i) R().ceiling->Draw();
        FinishOnGpu();
    }
    return TimeFrames(seconds, [] { R().ceiling->Draw(); });
}

// A fresh fight each run, as each repetition of the desktop's benchmark starts one: the fight
// grows heavier as the enemies close in, so every run measures the same stretch of it.
nlohmann::json RunMission(double seconds) {
    const auto t0 = Clock::now();
    R().game.reset();
    R().game = std::make_unique<bench::Game>(bench::Surface());
    if (!bench::StartRenderedFight(*R().game)) return {{"error", "the mission never started"}};
    FinishOnGpu();
    const double setupMs = Ms(Clock::now() - t0);
    bench::Game& g = *R().game;
    nlohmann::json out = TimeFrames(seconds, [&g] { bench::StepRenderedFight(g); });
    const auto& st = g.renderer->stats();
    out["draw_calls"] = st.drawCalls;
    out["objects"] = st.objectsDrawn;
    out["triangles"] = st.meshTriangles;
    out["ui_triangles"] = st.overlayTriangles;
    out["enemies"] = bench::LivingEnemies();
    out["setup_ms"] = setupMs;
    return out;
}

}  // namespace

// One run of "ceiling" or "mission" for `seconds` of frames, as JSON: frames, ms (the mean
// frame), fps, step_ms and finish_ms (the work before the finish and the wait in it), p50_ms,
// p99_ms, gpu (what draws); or {"error": ...}. The returned text lives until the next call.
extern "C" const char* bp_bench_run(const char* which, double seconds) {
    static std::string out;
    nlohmann::json result;
    platform::Window* window = bench::Surface();
    const std::string_view kind = which ? which : "";
    if (!window) {
        result = {{"error", "no WebGL 2 context"}};
    } else if (window->width() != bench::kCeilingWidth ||
               window->height() != bench::kCeilingHeight) {
        result = {{"error", "the canvas is " + std::to_string(window->width()) + " x " +
                                std::to_string(window->height()) + ", not 1280 x 720"}};
    } else if (kind == "ceiling") {
        result = RunCeiling(seconds);
    } else if (kind == "mission") {
        result = RunMission(seconds);
    } else {
        result = {{"error", "no benchmark named " + std::string(kind)}};
    }
    if (window) result["gpu"] = window->GpuName();
    out = result.dump();
    return out.c_str();
}

// The page starts the runs once the runtime is up; main only has to return.
int main() {
    return 0;
}
