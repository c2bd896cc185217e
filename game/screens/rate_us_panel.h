#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "ui/base_ui.h"

namespace game {

// Five stars; nothing is stored and no store page opens.
class RateUsPanel : public Korvex::UI::BaseUI {
  public:
    std::vector<platform::Ref<platform::GameObject>> star;

    void SetInfo() { Show(); }
    // All five on, hide after 0.5 s of game time.
    void FireStar();
    // Four on, hide after 0.5 s of real time.
    void Close();
    void Close1() { Hide(); }

  private:
    void SetStars(int count);
    platform::Routine IeHideAfterGame();
    platform::Routine IeHideAfterReal();
};

}  // namespace game
