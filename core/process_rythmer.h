#pragma once
#include "core/process_manager.h"
#include "platform/engine/component.h"

namespace Korvex::Core::Runtime::Process {

// The member below is named like its type; the alias keeps the class scope unambiguous.
using RythmerScheduler = ProcessManager;

// A scene component with a scheduler of its own, ticked every frame with the game's delta
// time unless its owner ticks it (useEngineTime false).
class ProcessRythmer : public platform::Component {
  public:
    ProcessRythmer() = default;
    // A copy gets the setting, not the running processes.
    ProcessRythmer(const ProcessRythmer& other)
        : Component(other), useEngineTime(other.useEngineTime) {}

    bool useEngineTime = true;

    RythmerScheduler& ProcessManager() { return manager_; }

    void Update() override;

  private:
    RythmerScheduler manager_;
};

}  // namespace Korvex::Core::Runtime::Process
