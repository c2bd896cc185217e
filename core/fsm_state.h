#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/fsm_action.h"

namespace Korvex::Core::Runtime::FSM {

class FSM;

// One state of a machine: transitions by event id and the actions run on its passes.
class FSMState {
  public:
    FSMState(int id, FSM* owner) : id(id), owner(owner) {}
    ~FSMState();
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // A second transition for the same event is refused with an error; the first stays.
    void AddTransition(int id, FSMState* destinationState);
    FSMState* GetTransition(int eventId) const;
    // Appends `action` (warning if it is already here or owned by another state; appended
    // anyway). The state takes ownership of actions it owns and deletes them with itself.
    void AddAction(FSMAction* action);
    const std::vector<FSMAction*>& GetActions() const { return actions; }
    int GetId() const { return id; }
    void SendEvent(int eventId);
    FSM* Owner() const { return owner; }

  private:
    const int id;
    FSM* const owner;
    std::map<int, FSMState*> transitionMap;
    std::vector<FSMAction*> actions;
    std::vector<std::unique_ptr<FSMAction>> owned_;
};

}  // namespace Korvex::Core::Runtime::FSM
