/*
 * Turns a stream of frame times into a render scale. Each time enters a ring buffer, and once
 * enough frames were drawn at the present scale, AddFrame first judges the last lower, then
 * considers a new lower, and otherwise a raise of one step. A change of scale empties the window,
 * so times from different scales never mix. Reset starts all of this over but keeps the budget.
 */
#include "platform/render/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Scales are whole steps, so a raise after a lower lands exactly where it was.
int Steps(float scale) {
    // Rounded rather than cut, because 0.05 has no exact float: a quotient just under 17 must
    // still count as 17.
    return int(std::lround(scale / DynamicResolution::kStep));
}

}  // namespace

void DynamicResolution::SetBudget(float milliseconds) {
    if (milliseconds > 0.f) budgetMs_ = milliseconds;
}

void DynamicResolution::Reset(float floor, float start) {
    floor_ = std::clamp(float(Steps(floor)) * kStep, kStep, 1.f);
    scale_ = std::clamp(float(Steps(start)) * kStep, floor_, 1.f);
    // The old times stay in frames_, but with count_ at 0 neither Tail nor Median reads them.
    count_ = next_ = framesAtScale_ = changes_ = lowerHold_ = 0;
    raiseHold_ = kRaiseHold;
    sinceRaise_ = -1;
    loweredFrom_ = medianBefore_ = deeperThan_ = 0.f;
    retryHold_ = kRetryHold;
}

float DynamicResolution::Tail() const {
    float first = 0.f, second = 0.f;
    for (int i = 0; i < count_; ++i) {
        // Walks back from the newest frame. With next_ at 0 the first index is (0 - 1 + 32) % 32 =
        // 31; adding kWindow keeps it from going negative.
        const float f = frames_[size_t((next_ - 1 - i + kWindow) % kWindow)];
        if (f > first) {
            second = first;
            first = f;
        } else if (f > second) {
            second = f;
        }
    }
    return second;
}

float DynamicResolution::Median() const {
    std::array<float, kWindow> last;
    for (int i = 0; i < count_; ++i)
        last[size_t(i)] = frames_[size_t((next_ - 1 - i + kWindow) % kWindow)];
    // With 16 frames this is the ninth smallest. Needs count_ above 0, which AddFrame ensures by
    // returning early until the window has settled.
    auto mid = last.begin() + count_ / 2;
    std::nth_element(last.begin(), mid, last.begin() + count_);
    return *mid;
}

void DynamicResolution::Change(float to) {
    scale_ = to;
    count_ = 0;
    framesAtScale_ = 0;
    ++changes_;
}

float DynamicResolution::AddFrame(float milliseconds) {
    frames_[size_t(next_)] = std::max(milliseconds, 0.f);
    next_ = (next_ + 1) % kWindow;
    count_ = std::min(count_ + 1, kWindow);
    ++framesAtScale_;
    if (sinceRaise_ >= 0 && ++sinceRaise_ > kMaxRaiseHold) {
        // The last raise held: the next one need not wait as long.
        raiseHold_ = kRaiseHold;
        sinceRaise_ = -1;
    }
    if (lowerHold_ > 0) --lowerHold_;
    if (count_ < kSettleFrames) return scale_;

    const float tail = Tail();
    if (loweredFrom_ > 0.f) {
        const float from = loweredFrom_;
        loweredFrom_ = 0.f;
        // With a median of 20 ms before the lower, anything above 18 ms now undoes it.
        if (Median() > kGain * medianBefore_) {
            if (Steps(scale_) > Steps(floor_)) {
                deeperThan_ = scale_;
                lowerHold_ = kSettleFrames;
            } else {
                // At the floor nothing deeper is left to try, so repeated failures wait 600, 1200,
                // 2400, 4800 and then 7200 frames.
                deeperThan_ = 0.f;
                lowerHold_ = retryHold_;
                retryHold_ = std::min(retryHold_ * 2, kMaxRetryHold);
            }
            Change(from);
            return scale_;
        }
        retryHold_ = kRetryHold;
        deeperThan_ = 0.f;
    }
    const int steps = Steps(scale_), floorSteps = Steps(floor_);
    if (tail > kLowerAt * budgetMs_ && steps > floorSteps && lowerHold_ == 0) {
        // Most of a software-rasterized frame follows the pixel count; taking all of it as
        // such under-shoots, and the next look lowers again.
        const float wanted = scale_ * std::sqrt(kAim * budgetMs_ / tail);
        int to = std::clamp(int(std::floor(wanted / kStep + 1e-3f)), floorSteps, steps - 1);
        // After a fruitless lower to 0.85 (17 steps) the next goes to 14 steps, 0.70, or deeper,
        // unless the floor stops it.
        if (deeperThan_ > 0.f)
            to = std::max(std::min(to, Steps(deeperThan_) - kDeeperSteps), floorSteps);
        if (sinceRaise_ >= 0) raiseHold_ = std::min(raiseHold_ * 2, kMaxRaiseHold);
        sinceRaise_ = -1;
        // Both are saved before Change, which overwrites scale_ and empties the window Median
        // reads.
        loweredFrom_ = scale_;
        medianBefore_ = Median();
        Change(float(to) * kStep);
    } else if (steps < Steps(1.f) && framesAtScale_ >= raiseHold_) {
        const float up = float(steps + 1) * kStep;
        // Going from 0.80 to 0.85 with a 10 ms tail predicts 10 * (17 / 16)^2 = 11.3 ms, which
        // passes for a 60 Hz budget (limit 11.7 ms).
        const float predicted = tail * (up / scale_) * (up / scale_);
        if (predicted < kRaiseBelow * budgetMs_) {
            Change(up);
            sinceRaise_ = 0;
        }
    }
    return scale_;
}

}  // namespace platform
