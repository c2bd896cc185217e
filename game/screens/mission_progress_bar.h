#pragma once

#include "platform/canvas/image.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"
#include "ui/ui_event.h"

namespace game {

// A bar that fills while the player stands at a mission objective (scene lifetime). It fills
// only in play and while isFill is set, on game time, so a paused game freezes it.
class MissionProgressBar : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Image> fillImage;
    bool isFill = false;
    // Run once each time the bar becomes full.
    Korvex::UI::UIEvent actionComplete;

    // Empties the bar.
    void ResetProcess();
    // Stops filling and hides the bar, keeping what it has filled (the player died).
    void OnHide();
    // The player entered the objective's volume: shows the bar and fills it from where it is.
    void OnEnter();
    // The player left the volume: stops, hides and empties the bar, and returns true. The
    // collider switched off at a death reports an exit too; after OnHide, until the player
    // enters again, that exit is not a leave: it changes nothing and returns false.
    bool OnLeave();
    float fillAmount() const { return fillAmount_; }

    void Start() override;
    void Update() override;

  protected:
    // After the bar filled and before it hides.
    virtual void OnFilled() {}

  private:
    float fillAmount_ = 0.f;
    float speed_ = 0.5f;          // fill per second
    bool hiddenByDeath_ = false;  // OnHide ran and the player has not entered since
};

}  // namespace game
