#include "platform/render/dynamic_resolution.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::DynamicResolution;

namespace {

// A frame of a software rasterizer: a fixed part, a part that follows the pixel count and,
// below full resolution, the upscale's own cost, with a little jitter so that no two frames
// are alike.
struct Load {
    float fixedMs, pixelMs;  // at scale 1
    float upscaleMs = 0.f;
    float Cost(float scale, int frame) const {
        const float jitter = 1.f + 0.06f * std::sin(float(frame) * 2.3f);
        return (fixedMs + pixelMs * scale * scale + (scale < 1.f ? upscaleMs : 0.f)) * jitter;
    }
};

// Runs `frames` frames of `load`, from where `d` stands; returns the slowest frame of the last
// `tail` of them.
float Play(DynamicResolution& d, const Load& load, int frames, int tail = 300) {
    float slowest = 0.f;
    for (int i = 0; i < frames; ++i) {
        const float cost = load.Cost(d.scale(), i);
        if (i >= frames - tail) slowest = std::max(slowest, cost);
        d.AddFrame(cost);
    }
    return slowest;
}

TEST(DynamicResolution, SlowFramesLowerTheScaleUntilTheyFitAndFastOnesBringItBack) {
    struct Case {
        const char* name;
        Load load;
        float floor;
        float atMost, atLeast;  // where the scale settles
    };
    const Case cases[] = {
        // 16 ms at 1 and mostly pixels: settles well below 1 with every frame inside 16.7 ms.
        {"pixel bound", {3.f, 13.f}, 0.6f, 0.85f, 0.6f},
        // Far over budget whatever the scale: held at the floor, never below.
        {"hopeless", {20.f, 30.f}, 0.6f, 0.6f, 0.6f},
        // Comfortably inside the budget: no reason to leave 1.
        {"light", {2.f, 6.f}, 0.6f, 1.f, 1.f},
        // The menus may go lower than a mission when they must.
        {"menu floor", {4.f, 30.f}, 0.5f, 0.55f, 0.5f},
        // A small step down buys nothing once the upscale is paid for; a deeper one does.
        {"upscale's own cost", {3.f, 13.f, 4.f}, 0.6f, 0.7f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicResolution d;
        d.SetBudget(1000.f / 60.f);
        d.Reset(c.floor);
        const float slowest = Play(d, c.load, 1500);
        EXPECT_LE(d.scale(), c.atMost + 1e-4f);
        EXPECT_GE(d.scale(), c.atLeast - 1e-4f);
        if (c.load.Cost(c.floor, 0) < d.budget() * 0.8f) {
            EXPECT_LT(slowest, d.budget());
        }
        // Settled: the next thousand frames of the same load change nothing.
        const int changes = d.changes();
        Play(d, c.load, 1000);
        EXPECT_EQ(d.changes(), changes);
    }

    // The load goes away: back to full resolution, a step at a time.
    DynamicResolution d;
    d.Reset(0.6f);
    Play(d, {3.f, 13.f}, 600);
    ASSERT_LT(d.scale(), 1.f);
    Play(d, {1.f, 3.f}, 1200);
    EXPECT_FLOAT_EQ(d.scale(), 1.f);
}

TEST(DynamicResolution, OneHitchOrAFrameNotBoundByPixelsMovesNothingForLong) {
    DynamicResolution d;
    d.Reset(0.6f);
    // A load at 5 ms with a 60 ms hitch every two seconds (a level loading, a first use).
    for (int i = 0; i < 1200; ++i) d.AddFrame(i % 120 == 60 ? 60.f : 5.f);
    EXPECT_FLOAT_EQ(d.scale(), 1.f);
    EXPECT_EQ(d.changes(), 0);

    // A load whose frames at 1 sit just over where it lowers, and at the next step down just
    // under: it may step down and try again now and then, but the tries space out.
    d.Reset(0.6f);
    const Load edge{2.f, 0.86f * d.budget() - 2.f};
    Play(d, edge, 6000);
    EXPECT_LE(d.changes(), 12);

    // Frames bound by the game's own work, not by their pixels: a lower that buys nothing is
    // taken back (a deeper one tried first), and the tries space out, so nearly every frame
    // keeps the full resolution.
    d.Reset(0.6f);
    const Load cpuBound{19.f, 0.5f};
    int lowered = 0, changesAtHalf = 0;
    for (int i = 0; i < 10000; ++i) {
        lowered += d.scale() < 1.f;
        if (i == 5000) changesAtHalf = d.changes();
        d.AddFrame(cpuBound.Cost(d.scale(), i));
    }
    EXPECT_LT(lowered, 200);
    EXPECT_LE(d.changes() - changesAtHalf, 8);
}

TEST(DynamicResolution, ResetStartsOverAtTheGivenScaleWithinTheFloor) {
    DynamicResolution d;
    d.Reset(0.6f, 0.3f);
    EXPECT_FLOAT_EQ(d.scale(), 0.6f);
    EXPECT_FLOAT_EQ(d.floor(), 0.6f);
    d.Reset(0.5f);
    EXPECT_FLOAT_EQ(d.scale(), 1.f);
    EXPECT_EQ(d.changes(), 0);
}

}  // namespace
