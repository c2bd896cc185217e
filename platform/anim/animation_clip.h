#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A call an animation makes at a time of its clip (a footstep, the moment a grenade leaves the
// hand). Delivered to the IAnimationEventReceiver components of the animator's object.
struct AnimationEvent {
    float time = 0;              // seconds into the clip
    std::string functionName{};  // what the receiver should do
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter{};
};

// Implemented by components that react to animation events.
class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const struct AnimationEvent& e) = 0;
};

// Which part of a transform a clip channel drives.
enum class ClipProperty : uint8_t { LocalPosition, LocalEulerAngles, LocalScale };

// A procedural animation: each channel is a function of clip time that poses one transform of
// the rig, found by its path below the animator's object ("" is the object itself,
// "Arms/Right"). Shared, immutable once built (AnimationClipPtr).
class AnimationClip {
  public:
    struct Channel {
        std::string path;
        ClipProperty property;
        std::function<glm::vec3(float time)> sample;  // time in seconds, 0..length
    };

    AnimationClip(std::string name, float length, bool loop = true);

    const std::string& name() const { return name_; }
    // Seconds; at least a millisecond.
    float length() const { return length_; }
    bool isLooping() const { return loop_; }
    const std::vector<Channel>& channels() const { return channels_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    AnimationClip& AddChannel(std::string path, ClipProperty property,
                              std::function<glm::vec3(float)> sample);
    AnimationClip& AddEvent(AnimationEvent e);

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<Channel> channels_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace platform
