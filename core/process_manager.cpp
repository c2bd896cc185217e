#include "core/process_manager.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::Process {

ProcessManager::ProcessManager() {
    processes.reserve(100);
    toRemove.reserve(20);
    toStart.reserve(20);
}

void ProcessManager::LaunchProcess(std::shared_ptr<Process> p) {
    if (!p) {
        platform::Log::Error("ProcessManager: cannot launch a null process");
        return;
    }
    Process* raw = p.get();
    processes.push_back(std::move(p));
    raw->state_ = ProcessState::STARTED;
    raw->OnBegin();
}

void ProcessManager::UpdateProcesses(float dt) {
    // The length is re-read each step: a process launched meanwhile is updated in this pass.
    // Nothing leaves the list before UpdateProcessList, so index i still holds p afterwards.
    for (size_t i = 0; i < processes.size(); ++i) {
        Process* p = processes[i].get();
        p->Update(dt);
        switch (p->state_) {
            case ProcessState::CANCELLED:
                CancelProcess(processes[i]);
                break;
            case ProcessState::TERMINATED:
                TerminateProcess(processes[i]);
                break;
            default:
                break;
        }
    }
    UpdateProcessList();
}

void ProcessManager::PauseProcesses(bool isPause) {
    for (size_t i = 0; i < processes.size(); ++i) {
        Process* p = processes[i].get();
        if (p->state_ != ProcessState::TERMINATED && p->state_ != ProcessState::CANCELLED)
            p->Pause(isPause);
    }
}

void ProcessManager::TerminateProcess(const std::shared_ptr<Process>& process) {
    std::shared_ptr<Process> p = process;  // the list may grow while its callbacks run
    p->OnTerminate();
    p->InvokeTerminateCallback();
    // OnTerminate or a callback may have revived it; it then stays and keeps being updated.
    if (p->state_ == ProcessState::TERMINATED) toRemove.push_back(p);
    const auto& attached = p->Attached();
    toStart.insert(toStart.end(), attached.begin(), attached.end());
}

void ProcessManager::CancelProcess(const std::shared_ptr<Process>& p) {
    toRemove.push_back(p);
}

void ProcessManager::UpdateProcessList() {
    for (const auto& p : toRemove) {
        auto it = std::find(processes.begin(), processes.end(), p);
        if (it != processes.end()) processes.erase(it);
    }
    toRemove.clear();
    for (const auto& p : toStart) LaunchProcess(p);
    toStart.clear();
}

}  // namespace Korvex::Core::Runtime::Process
