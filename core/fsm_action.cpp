/*
 * Adds each new action to its owner's list, if it has one, and names actions by runtime type.
 */
#include "core/fsm_action.h"

#include "core/fsm_state.h"
#include "core/type_name.h"

namespace Korvex::Core::Runtime::FSM {

FSMAction::FSMAction(FSMState* owner) : owner(owner) {
    if (owner) owner->AddAction(this);
}

std::string FSMAction::ToString() const {
    return Utils::DemangledFullName(typeid(*this));
}

}  // namespace Korvex::Core::Runtime::FSM
