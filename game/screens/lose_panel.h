#pragma once
#include <optional>

#include "core/lose_panel_event.h"
#include "game/flow/data/game_enums.h"
#include "game/flow/services/session_port.h"
#include "platform/canvas/text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "ui/base_ui.h"

namespace game {

// The lose screen (scene lifetime): three seconds after a death it offers a revive paid by a
// rewarded video with a no-thanks restart, or, after the bomb went off, only a retry.
class LosePanel : public Korvex::UI::BaseUI {
  public:
    SessionRef gc;
    std::optional<Korvex::Core::Runtime::EventManager::LosePanelEvent> LosePanelEvent;
    platform::Ref<platform::GameObject> retryBtn, reviveBtn, noThankBtn;
    platform::Ref<platform::Text> bodyTxt;  // why the mission was lost

    // The buttons of a mission of this mode.
    void SetBtn(ModeType modeType);
    // The player died.
    void SetInfo();
    void OhNoThank();
    void OnWatchVideo();
    void OnRewardComplete();
    void OnHome();
    void OnRetry();
    void OnRetryGameMain() {}

    // Builds the screen's layout on its object (the screen builder calls it once).
    void BuildLayout();

  private:
    platform::Routine IeSetLose();
    void ShowButtonsForCause();

    bool bombWentOff_ = false;  // the death on show came from the bomb (set at each death)
};

}  // namespace game
