#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/object.h"

namespace platform {
class Animator;
namespace detail {
// Active animators by object slot and generation, kept by Animator::OnEnable / OnDisable and
// walked by the AnimatorSystem. Not Ref<>: copies of those made during a clone get re-pointed.
struct LiveAnimator {
    uint32_t index, generation;
    Animator* Get() const;
};
std::vector<LiveAnimator>& LiveAnimators();
}  // namespace detail
}  // namespace platform
