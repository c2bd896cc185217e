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
    float fillAmount() const { return fillAmount_; }

    void Start() override;
    void Update() override;

  protected:
    // After the bar filled and before it hides.
    virtual void OnFilled() {}

  private:
    float fillAmount_ = 0.f;
    float speed_ = 0.5f;  // fill per second
};

}  // namespace game
