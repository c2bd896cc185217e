/*
 * Advances the live animators on each AfterRoutines call; the engine must outlive this object,
 * whose destructor unregisters from it.
 */
#include "platform/anim/animator_system.h"

#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace platform {

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this);
}

AnimatorSystem::~AnimatorSystem() {
    engine_.RemoveSystem(this);
}

void AnimatorSystem::AfterRoutines() {
    // Events may enable or disable animators: walk a copy.
    static std::vector<detail::LiveAnimator> scratch;
    // An animator enabled during the walk waits for the next one, and one destroyed or disabled
    // meanwhile is skipped by the test below.
    scratch = detail::LiveAnimators();
    for (const auto& a : scratch) {
        Animator* anim = a.Get();
        if (!anim || !anim->isActiveAndEnabled()) continue;
        anim->Advance(anim->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

}  // namespace platform
