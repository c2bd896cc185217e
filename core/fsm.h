#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/fsm_state.h"
#include "core/state_action_type.h"

namespace Korvex::Core::Runtime::FSM {

// A finite state machine: integer states, transitions keyed by integer event ids, behaviour in
// the states' actions. The owner drives it with Update/FixUpdate. An action that changes the
// state ends the pass it runs in. Main thread only.
class FSM {
  public:
    explicit FSM(std::string name) : name(std::move(name)) {}
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const { return name; }

    // Null (with a warning) when the id exists already.
    FSMState* AddState(int name);
    void Start(int stateId);
    void ChangeToState(FSMState* state);
    void EnterState(FSMState* state);
    void ExitState(FSMState* state);
    void Update(float dt);
    void FixUpdate(float dt);
    void Destroy();
    // A machine not yet started has no state and ignores events with a warning.
    void SendEvent(int eventId);
    FSMState* ResolveTransition(int eventId) const;
    // Ids of those states, 0 when there is none.
    int GetCurrentState() const { return currentState ? currentState->GetId() : 0; }
    int GetPreviousState() const { return previousState ? previousState->GetId() : 0; }

  private:
    void ProcessStateAction(FSMState* state, StateActionType actionType, float dt);

    const std::string name;
    FSMState* currentState = nullptr;
    FSMState* previousState = nullptr;
    std::map<int, std::unique_ptr<FSMState>> stateMap;
};

}  // namespace Korvex::Core::Runtime::FSM
