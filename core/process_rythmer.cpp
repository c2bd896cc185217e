/*
 * Ticks the component's own process manager on each Update, unless useEngineTime is off.
 */
#include "core/process_rythmer.h"

#include "platform/engine/time.h"

namespace Korvex::Core::Runtime::Process {

void ProcessRythmer::Update() {
    if (useEngineTime) manager_.UpdateProcesses(platform::Time::deltaTime());
}

}  // namespace Korvex::Core::Runtime::Process
