#pragma once

#include "platform/engine/routine.h"
#include "ui/base_ui.h"

namespace game {

// Says a feature is not open yet; hides itself after a delay or when closed.
class CommingSoonPanel : public Korvex::UI::BaseUI {
  public:
    // Shows, then hides after `delay` seconds of game time.
    void ShowAndHideAfterDelay(float delay);
    void ManualHide();

  private:
    platform::Routine IeHideAfter(float delay);
};

}  // namespace game
