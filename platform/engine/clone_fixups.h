#pragma once
#include <unordered_map>
#include <vector>

#include "platform/engine/object.h"

namespace platform::detail {

// References copied while a tree is cloned, and the original → copy identity map used to
// point them at the copies once every object of the tree exists.
struct CloneFixups {
    std::vector<RefBase*> refs;
    std::unordered_map<uint32_t, Object*> map;  // original instance id → copy
};
void SetActiveCloneFixups(CloneFixups* f);

}  // namespace platform::detail
