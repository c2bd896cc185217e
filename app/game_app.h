#pragma once
#include <string>

#include "platform/engine/command_line.h"

namespace app {

// Where data/, maps/ and fonts/ are: $BP_ASSETS_DIR, else an installed copy's
// <prefix>/share/breachpoint/assets, else the source tree's assets/.
std::string AssetsDir();

// The exit status of a copy started on a data folder that another running copy holds.
constexpr int kExitSecondCopy = 4;

// Wires the engine layer, the framework packages and the game together and runs it. Exit
// status: 0, 1 (bad content, an unwritable report or screenshot), 3 (the bot stalled),
// kExitSecondCopy.
int RunGame(const platform::CommandLine& commandLine);

}  // namespace app
