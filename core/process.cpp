#include "core/process.h"

#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::Process {

void Process::Start() {
    state_ = ProcessState::STARTED;
    OnBegin();
}

void Process::Cancel() {
    platform::Log::Info("count down Cancel");
    state_ = ProcessState::CANCELLED;
}

void Process::Attach(std::shared_ptr<Process> process) {
    if (process) attached_.push_back(std::move(process));
}

void Process::InvokeTerminateCallback() const {
    if (TerminateCallback.HasSubscribers()) TerminateCallback.Invoke();
}

}  // namespace Korvex::Core::Runtime::Process
