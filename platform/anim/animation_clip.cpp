/*
 * Builds a clip through chained calls, keeping its length above zero because Animator divides by
 * it, and its events in time order.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

namespace platform {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.001f)), loop_(loop) {}

AnimationClip& AnimationClip::AddChannel(std::string path, ClipProperty property,
                                         std::function<glm::vec3(float)> sample) {
    channels_.push_back({std::move(path), property, std::move(sample)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent e) {
    e.time = std::clamp(e.time, 0.f, length_);
    // upper_bound lands after events of equal time, so those that share a time keep the order they
    // were added in.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
    return *this;
}

}  // namespace platform
