#pragma once
#include <string>

namespace app {

// What a second copy of the game says before it leaves, on stderr and on its screen: another
// copy is running on the same data folder.
std::string SecondCopyMessage(const std::string& dataDir);

// Builds the screen a second copy shows in its window: the message and a QUIT button (Escape,
// Return and the window's close quit too). It is the whole scene; nothing of the game loads.
void BuildSecondCopyScreen(const std::string& dataDir);

}  // namespace app
