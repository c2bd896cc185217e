#pragma once

#include "game/screens/mission_progress_bar.h"

namespace game {

// The bomb's defuse bar; when full the player wins and the countdown stops.
class C4Progress : public MissionProgressBar {
  protected:
    void OnFilled() override;
};

}  // namespace game
