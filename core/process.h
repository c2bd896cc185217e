#pragma once
#include <memory>
#include <vector>

#include "core/process_state.h"
#include "platform/engine/callback_list.h"

namespace Korvex::Core::Runtime::Process {

// A time-driven job for a ProcessManager: updated with the frame's delta time until it
// terminates (its attached processes are then launched) or is cancelled (silently dropped).
// Processes are shared: the manager keeps the running ones, callers may keep and reuse them.
class Process {
  public:
    Process() = default;
    virtual ~Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Fired when the process terminates (not when it is cancelled).
    platform::CallbackList<> TerminateCallback;

    ProcessState State() const { return state_; }
    // Launched, in this order, when this process terminates.
    const std::vector<std::shared_ptr<Process>>& Attached() const;

    // dt: seconds of the frame.
    virtual void Update(float dt) = 0;
    virtual void Pause(bool isPause) = 0;
    virtual void OnBegin() = 0;
    virtual void OnTerminate() = 0;

    void Start();
    // The manager finishes the job at the end of its current or next update.
    void Terminate() { state_ = ProcessState::TERMINATED; }
    void Cancel();
    void Attach(std::shared_ptr<Process> process);
    void InvokeTerminateCallback();

  protected:
    void ClearAttached() { attached_.reset(); }

  private:
    friend class ProcessManager;
    ProcessState state_ = ProcessState::CREATED;
    // Made on the first Attach: a scheduler walks thousands of processes, so they stay small.
    std::unique_ptr<std::vector<std::shared_ptr<Process>>> attached_;
};

}  // namespace Korvex::Core::Runtime::Process
