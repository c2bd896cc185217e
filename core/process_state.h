/*
 * Life stages of a process; ProcessManager ends those marked TERMINATED or CANCELLED.
 */
#pragma once

namespace Korvex::Core::Runtime::Process {

enum class ProcessState : int { CREATED = 0, STARTED = 1, TERMINATED = 2, CANCELLED = 3 };

}  // namespace Korvex::Core::Runtime::Process
