#pragma once
#include <string>

#include "platform/engine/command_line.h"

namespace app {

// Where data/, maps/ and fonts/ are: $BP_ASSETS_DIR, else an installed copy's
// <prefix>/share/breachpoint/assets, else the source tree's assets/.
std::string AssetsDir();

// Wires the engine layer, the framework packages and the game together and runs it.
int RunGame(const platform::CommandLine& commandLine);

}  // namespace app
