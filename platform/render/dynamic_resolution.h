#pragma once
#include <array>
#include <cstdint>

namespace platform {

// Picks the render scale (the 3D view's share of the window in each direction) from measured
// frame costs, so that the slow frames of a stretch stay inside the frame budget (process
// lifetime, owned by the renderer). It watches the tail of the last frames rather than their
// average: a frame rate is judged by its worst frames, and one hitch (a load, a first use)
// moves nothing. Hysteresis: it lowers when the tail nears the budget, and raises only when
// the tail at the next step up is predicted to sit well inside it, after a hold that doubles
// each time a raise had to be taken back, so a scale at the edge does not swing to and fro.
// A lower that bought next to nothing is taken back. Drawing below full resolution has a cost
// of its own (the upscale), so the next try soon after goes deeper, down to the floor; when
// even that buys nothing, the frame is bound by the game's own work, not by its pixels, and
// the next try waits, longer each time.
class DynamicResolution {
  public:
    static constexpr float kStep = 0.05f;     // scales are multiples of this
    static constexpr int kWindow = 32;        // frames the tail is taken from
    static constexpr int kSettleFrames = 16;  // frames after a change before it is judged
    static constexpr int kRaiseHold = 60;     // frames at a scale before a raise, at first
    static constexpr int kMaxRaiseHold = 480;
    // Shares of the budget: the tail above kLowerAt lowers the scale, to aim at kAim; a raise
    // needs the tail predicted at the higher scale below kRaiseBelow.
    static constexpr float kLowerAt = 0.85f;
    static constexpr float kAim = 0.7f;
    static constexpr float kRaiseBelow = 0.7f;
    // A lower is kept when the typical frame after it (the median: the tail moves with hitches
    // that no scale helps) costs less than this share of the one before it.
    static constexpr float kGain = 0.9f;
    static constexpr int kRetryHold = 600;  // frames before lowering again, at first
    static constexpr int kMaxRetryHold = 7200;
    static constexpr int kDeeperSteps = 3;  // how much deeper the try after a fruitless lower goes

    // Milliseconds a frame may take (1000 / the target frame rate).
    void SetBudget(float milliseconds);
    float budget() const { return budgetMs_; }
    // The lowest scale it may pick (0.5–1); the highest is 1. Starts over at `start`.
    void Reset(float floor, float start = 1.f);
    float floor() const { return floor_; }

    // One frame's cost, milliseconds, drawn at scale(); returns the scale for the next frame.
    float AddFrame(float milliseconds);
    float scale() const { return scale_; }
    // Changes of scale since the last Reset (lower and raise each count one).
    int changes() const { return changes_; }

  private:
    // The second slowest frame of the window (about the 97th percentile).
    float Tail() const;
    float Median() const;
    void Change(float to);

    float budgetMs_ = 1000.f / 60.f;
    float floor_ = 0.6f;
    float scale_ = 1.f;
    std::array<float, kWindow> frames_{};
    int count_ = 0;  // frames in the window since the last change
    int next_ = 0;
    int framesAtScale_ = 0;
    int raiseHold_ = kRaiseHold;
    int sinceRaise_ = -1;       // frames since the last raise, -1 when there was none to take back
    float loweredFrom_ = 0.f;   // the scale before a lower not yet judged, else 0
    float medianBefore_ = 0.f;  // the typical frame when it lowered
    int lowerHold_ = 0;         // frames until it may lower again
    int retryHold_ = kRetryHold;
    float deeperThan_ = 0.f;  // the next lower goes below this (a fruitless try), else 0
    int changes_ = 0;
};

}  // namespace platform
