#pragma once
#include <string>

namespace Korvex::Core::Runtime::FSM {

class FSMState;

// Behaviour attached to a state; a game derives its actions from it. The state owns its
// actions: construct one with `new` and the state deletes it.
class FSMAction {
  public:
    // Appends itself to the owner's actions.
    explicit FSMAction(FSMState* owner);
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    virtual void OnEnter() {}
    virtual void OnUpdate(float /*dt*/) {}
    virtual void OnFixUpdate(float /*dt*/) {}
    virtual void OnExit() {}
    virtual void OnDestroy() {}

    FSMState* GetOwner() const { return owner; }
    // The action's text form in log lines.
    virtual std::string ToString() const;

  private:
    FSMState* const owner;
};

}  // namespace Korvex::Core::Runtime::FSM
