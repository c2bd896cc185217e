/*
 * Implements the state changes and follow-up list of a process; ProcessManager reads both while
 * updating.
 */
#include "core/process.h"

#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::Process {

void Process::Start() {
    // Set before OnBegin, so a Terminate or Cancel made inside OnBegin is not overwritten.
    state_ = ProcessState::STARTED;
    OnBegin();
}

void Process::Cancel() {
    platform::Log::Info("count down Cancel");
    // Only marks the process; the manager drops it after its next Update, without calling
    // OnTerminate.
    state_ = ProcessState::CANCELLED;
}

const std::vector<std::shared_ptr<Process>>& Process::Attached() const {
    static const std::vector<std::shared_ptr<Process>> none;
    return attached_ ? *attached_ : none;
}

void Process::Attach(std::shared_ptr<Process> process) {
    if (!process) return;
    if (!attached_) {
        attached_ = std::make_unique<std::vector<std::shared_ptr<Process>>>();
        attached_->reserve(5);
    }
    attached_->push_back(std::move(process));
}

void Process::InvokeTerminateCallback() {
    TerminateCallback.Invoke();
}

}  // namespace Korvex::Core::Runtime::Process
