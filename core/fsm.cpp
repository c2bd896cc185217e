/*
 * Runs a state machine by passing each phase on to the actions of a state, in list order. Start
 * and SendEvent both lead to ChangeToState, which runs the old state's exit actions, swaps the
 * pointers and runs the new state's enter actions. ProcessStateAction is the shared loop behind
 * every phase. The map owns the states, while the current and previous pointers only borrow them.
 */
#include "core/fsm.h"

#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::FSM {

FSMState* FSM::AddState(int id) {
    if (stateMap.count(id)) {
        platform::Log::Warning("The FSM already contains: " + std::to_string(id));
        return nullptr;
    }
    auto state = std::make_unique<FSMState>(id, this);
    FSMState* raw = state.get();
    stateMap.emplace(id, std::move(state));
    return raw;
}

void FSM::Start(int stateId) {
    auto it = stateMap.find(stateId);
    if (it == stateMap.end()) {
        platform::Log::Warning("The FSM doesn't contain: " + std::to_string(stateId));
        return;
    }
    ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
    // Exit actions run before the swap, so GetCurrentState still gives the old id in OnExit and
    // already the new one in OnEnter. Passing the current state exits and re-enters it; passing
    // null leaves the machine idle.
    if (currentState) ProcessStateAction(currentState, StateActionType::OnExit, 0);
    previousState = currentState;
    currentState = state;
    ProcessStateAction(state, StateActionType::OnEnter, 0);
}

// Runs the enter actions only; the current and previous states stay as they are.
void FSM::EnterState(FSMState* state) {
    ProcessStateAction(state, StateActionType::OnEnter, 0);
}
void FSM::ExitState(FSMState* state) {
    ProcessStateAction(state, StateActionType::OnExit, 0);
}

void FSM::Update(float dt) {
    if (currentState) ProcessStateAction(currentState, StateActionType::OnUpdate, dt);
}

void FSM::FixUpdate(float dt) {
    if (currentState) ProcessStateAction(currentState, StateActionType::OnFixUpdate, dt);
}

void FSM::Destroy() {
    if (currentState) ProcessStateAction(currentState, StateActionType::OnDestroy, 0);
}

void FSM::SendEvent(int eventId) {
    FSMState* destination = ResolveTransition(eventId);
    if (!destination) {
        platform::Log::Warning("The current state has no transition for event " +
                               std::to_string(eventId));
        return;
    }
    ChangeToState(destination);
}

FSMState* FSM::ResolveTransition(int eventId) const {
    return currentState ? currentState->GetTransition(eventId) : nullptr;
}

void FSM::ProcessStateAction(FSMState* state, StateActionType actionType, float dt) {
    if (!state) return;
    const std::vector<FSMAction*>& actions = state->GetActions();
    if (actions.empty()) return;
    FSMState* const remembered = currentState;
    // The length is re-read after each action; a state change stops the pass.
    for (size_t i = 0; i < actions.size(); ++i) {
        // If the first of three actions sends an event in OnUpdate, the nested exit and enter
        // passes finish first, then this check skips the other two. It compares pointers, so a
        // transition back to the same state does not stop the pass.
        if (currentState != remembered) return;
        FSMAction* action = actions[i];
        switch (actionType) {
            case StateActionType::OnEnter:
                action->OnEnter();
                break;
            case StateActionType::OnExit:
                action->OnExit();
                break;
            case StateActionType::OnUpdate:
                action->OnUpdate(dt);
                break;
            case StateActionType::OnFixUpdate:
                action->OnFixUpdate(dt);
                break;
            case StateActionType::OnDestroy:
                action->OnDestroy();
                break;
        }
    }
}

}  // namespace Korvex::Core::Runtime::FSM
