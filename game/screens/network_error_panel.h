#pragma once

#include "ui/base_ui.h"

namespace game {

// Shown while the device is offline (when the game config asks for the check).
class NetworkErrorPanel : public Korvex::UI::BaseUI {
  public:
    // From the start of the in-animation to the end of the out-animation.
    bool IsActive() const { return isActive_; }

    void SetShow();
    void SetHide();
    void OnTap() { Hide(); }

    void OnInAnimationStart() override { isActive_ = true; }
    void OnOutAnimationFinish() override { isActive_ = false; }

  private:
    bool isActive_ = false;
};

}  // namespace game
