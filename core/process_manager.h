#pragma once
#include <memory>
#include <vector>

#include "core/process.h"

namespace Korvex::Core::Runtime::Process {

// Runs processes in launch order. Terminations, cancellations and chained launches found
// during an update are applied at its end, so a follow-up starts in the update its predecessor
// ended and gets its first Update at the next one. Main thread only.
class ProcessManager {
  public:
    ProcessManager();

    // Appends, starts (STARTED, OnBegin). Launching a process twice updates it twice per tick.
    void LaunchProcess(std::shared_ptr<Process> p);
    // dt: seconds of the frame.
    void UpdateProcesses(float dt);
    // Pause(isPause) on every process neither terminated nor cancelled, in list order.
    void PauseProcesses(bool isPause);

    const std::vector<std::shared_ptr<Process>>& Processes() const { return processes; }

  private:
    void TerminateProcess(const std::shared_ptr<Process>& p);
    void CancelProcess(const std::shared_ptr<Process>& p);
    void UpdateProcessList();

    std::vector<std::shared_ptr<Process>> processes;
    std::vector<std::shared_ptr<Process>> toRemove;
    std::vector<std::shared_ptr<Process>> toStart;
};

}  // namespace Korvex::Core::Runtime::Process
