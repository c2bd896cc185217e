#pragma once
#include "platform/engine/command_line.h"

namespace app {

// Wires the engine layer, the framework packages and the game together and runs it.
int RunGame(const platform::CommandLine& commandLine);

}  // namespace app
