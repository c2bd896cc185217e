/*
 * Holds one state's event-to-state map and its ordered action list. GetTransition only looks up a
 * destination, and SendEvent hands the event to the owning machine, so the state never switches
 * anything itself.
 */
#include "core/fsm_state.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/fsm.h"
#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::FSM {

FSMState::~FSMState() = default;

void FSMState::AddTransition(int eventId, FSMState* destinationState) {
    if (transitionMap.count(eventId)) {
        platform::Log::Error(
            fmt::format("state {0} already contains transition for {1}", id, eventId));
        return;
    }
    transitionMap.emplace(eventId, destinationState);
}

// Null means that this state has no transition for the event.
FSMState* FSMState::GetTransition(int eventId) const {
    auto it = transitionMap.find(eventId);
    return it == transitionMap.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (!action) return;
    if (std::find(actions.begin(), actions.end(), action) != actions.end())
        platform::Log::Warning("This state already contains " + action->ToString());
    else if (action->GetOwner() != this)
        platform::Log::Warning("This state doesn't own " + action->ToString());
    actions.push_back(action);
    const bool owns = action->GetOwner() == this;
    // The same action may be listed twice, but owned_ must hold it once, or two unique_ptrs would
    // delete it. An action owned by another state is listed here without being deleted here.
    const bool held = std::any_of(owned_.begin(), owned_.end(),
                                  [action](const auto& a) { return a.get() == action; });
    if (owns && !held) owned_.emplace_back(action);
}

void FSMState::SendEvent(int eventId) {
    owner->SendEvent(eventId);
}

}  // namespace Korvex::Core::Runtime::FSM
