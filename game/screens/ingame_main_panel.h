#pragma once

#include "game/flow/raw_level_main_game.h"
#include "ui/base_ui.h"

namespace game {

class IngameMainPanel : public Korvex::UI::BaseUI {
  public:
    void SetInfo(const RawLevelMainGame& level);
    void StopAndResetBombCountdown() {}
    void OnHome() { Hide(); }
};

}  // namespace game
