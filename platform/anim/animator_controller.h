#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace platform {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // floats, ints and bools (non-zero is true)
};

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a transition: bools and triggers use If / IfNot; numbers compare to threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// From one state (or any state, -1) to another when every condition holds and, with
// hasExitTime, once the source has played `exitTime` of its length (normalized). Triggers the
// conditions use are consumed when it fires. Crossfades over `duration` seconds.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.1f;
};

// A state plays one clip, or blends clips by a float parameter (a 1D blend: each child weighs
// in as the parameter nears its threshold).
struct AnimatorState {
    struct Child {
        AnimationClipPtr clip;
        float threshold = 0;
    };
    std::string name;
    int nameHash = 0;
    std::vector<Child> motions;  // one entry: a plain clip; thresholds ascending
    std::string blendParameter;  // for blends
    float speed = 1.f;
};

// States, transitions and parameters of an animator; shared by every animator that uses it
// (std::shared_ptr<const AnimatorController>) and left alone once built.
class AnimatorController {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    AnimatorController& AddParameter(std::string name, AnimatorParameterType type,
                                     float defaultValue = 0);
    // Returns the state's index.
    int AddState(std::string name, AnimationClipPtr clip, float speed = 1.f);
    int AddBlendState(std::string name, std::string parameter,
                      std::vector<AnimatorState::Child> motions);
    AnimatorController& AddTransition(AnimatorTransition t);
    // -1 when there is none.
    int FindState(int nameHash) const;
    int FindParameter(int nameHash) const;
    // Every clip the states use, each once, in state order.
    std::vector<AnimationClipPtr> animationClips() const;
};

}  // namespace platform
