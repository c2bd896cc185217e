#pragma once

#include "game/screens/mission_progress_bar.h"

namespace game {

// The hostage's rescue bar; when full the player wins.
class HostageTime : public MissionProgressBar {};

}  // namespace game
