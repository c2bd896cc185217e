#pragma once
#include <cstddef>
#include <vector>

namespace platform {

// One key of an animation curve: value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (value per second)
    float outTangent = 0;  // slope leaving the key
};

// A curve through keyframes, cubic (Hermite) between keys; clamps to the end values outside
// the keys. Used as a custom ease (over 0..1) and by procedural animation clips.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    // Adds a key in time order; returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }

  private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace platform
