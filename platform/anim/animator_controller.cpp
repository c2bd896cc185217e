/*
 * Gathers the parameters, states and transitions an Animator plays from. Names are hashed with
 * Animator's own function, so its lookups compare ints instead of strings. States are known by
 * their index in the order added, and transitions keep their order because it decides between
 * several that could fire.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/anim/animator.h"

namespace platform {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                     float defaultValue) {
    // Taken before name is moved from, or the hash would not match the parameter's name.
    const int hash = Animator::StringToHash(name);
    parameters.push_back({std::move(name), hash, type, defaultValue});
    return *this;
}

int AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    AnimatorState s;
    s.nameHash = Animator::StringToHash(name);
    s.name = std::move(name);
    s.motions.push_back({std::move(clip), 0.f});
    s.speed = speed;
    states.push_back(std::move(s));
    return int(states.size() - 1);
}

int AnimatorController::AddBlendState(std::string name, std::string parameter,
                                      std::vector<AnimatorState::Child> motions) {
    AnimatorState s;
    s.nameHash = Animator::StringToHash(name);
    s.name = std::move(name);
    // Animator::Weights relies on ascending thresholds: it takes the first and last as the range
    // and searches neighbouring pairs.
    std::sort(motions.begin(), motions.end(),
              [](const auto& a, const auto& b) { return a.threshold < b.threshold; });
    s.motions = std::move(motions);
    s.blendParameter = std::move(parameter);
    states.push_back(std::move(s));
    return int(states.size() - 1);
}

// The target index is not checked here; Animator passes over a transition whose target does not
// exist.
AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
    transitions.push_back(std::move(t));
    return *this;
}

// If two states share a name, the one added first is found.
int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return int(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return int(i);
    return -1;
}

std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
    std::vector<AnimationClipPtr> out;
    // Clips are compared by pointer, so two different clips with the same name both appear.
    for (const auto& s : states)
        for (const auto& m : s.motions)
            if (m.clip && std::find(out.begin(), out.end(), m.clip) == out.end())
                out.push_back(m.clip);
    return out;
}

}  // namespace platform
