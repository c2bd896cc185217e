#pragma once

#include "game/flow/data/game_enums.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "ui/base_ui.h"

namespace game {

// The mission's instruction card: one second into a mission it stops time and says how the
// mode is won.
class TutorialManager : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::GameObject> tutorialDeathMatch, tutorialHostage, tutorialC4;

    void SetInfor(ModeType modeType);
    // Dismisses the card: time runs, joysticks and HUD on.
    void Gotit();

  private:
    void HideCards();
    platform::Routine IeSetInfor(ModeType modeType);
};

}  // namespace game
