#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/engine/component.h"

namespace platform {

// What the animator is playing, as of the last update.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0;  // 1 per play through the clip; keeps counting while it loops
    float length = 0;          // seconds of one play through
    float speed = 1;
    bool IsName(std::string_view name) const;
};

// Plays a controller's states on its object's rig: parameters addressed by hashed names
// (StringToHash, computed once), transitions between states, crossfades, and animation events.
// Updated by the AnimatorSystem in step 5 on scaled time (or real time with ignoreTimeScale).
// Copyable: a clone shares the controller and copies the parameter values.
class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    float speed = 1.f;
    bool ignoreTimeScale = false;

    static int StringToHash(std::string_view name);

    void SetFloat(int hash, float value);
    // Moves the parameter toward `value`, arriving in about `dampTime` seconds; call every
    // frame with the frame's time.
    void SetFloat(int hash, float value, float dampTime, float deltaTime);
    float GetFloat(int hash) const;
    void SetInteger(int hash, int value);
    int GetInteger(int hash) const;
    void SetBool(int hash, bool value);
    bool GetBool(int hash) const;
    // Stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }

    // Jumps to a state (by name hash) at a normalized time, no crossfade.
    void Play(int stateHash, float normalizedTime = 0.f);
    void CrossFade(int stateHash, float durationSeconds);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    bool IsInTransition() const { return next_.state >= 0; }
    // The controller's clips (empty without one).
    std::vector<AnimationClipPtr> animationClips() const;

    // Advances by `deltaSeconds` (before speed): transitions, time, events, pose.
    void Advance(float deltaSeconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Param {
        int hash;
        AnimatorParameterType type;
        float value;
        float velocity;  // for damped floats
    };
    struct Playing {
        int state = -1;
        float normalized = 0;
    };
    Param* FindParam(int hash, AnimatorParameterType type);
    const Param* FindParam(int hash, AnimatorParameterType type) const;
    // Rebuilds the parameters and state when the controller was swapped (lazily, so that
    // assigning runtimeAnimatorController is all it takes).
    void EnsureParams() const;
    // The index of the state named by `stateHash`, or -1 after a warning that it has none.
    int StateFor(int stateHash);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void CheckTransitions();
    float StateLength(int state) const;
    void Weights(int state, std::vector<float>& out) const;
    void Step(Playing& p, float dt, float weight);
    void FireEvents(const AnimationClip& clip, float fromNorm, float toNorm);
    void ApplyPose();

    mutable const AnimatorController* paramsFor_ = nullptr;  // what `params_` were made for
    mutable std::vector<Param> params_;
    std::vector<int> warned_;
    mutable Playing current_, next_;
    float transitionTime_ = 0, transitionDuration_ = 0;
    // Scratch reused every frame so that a playing animator allocates nothing.
    struct PoseTarget {
        Transform* t;
        ClipProperty prop;
        glm::vec3 sum;
        float weight;
    };
    std::vector<PoseTarget> poseTargets_;
    std::vector<float> weights_;
    mutable std::vector<float> lengthWeights_;
    std::vector<IAnimationEventReceiver*> receivers_;
};

}  // namespace platform
