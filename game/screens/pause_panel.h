#pragma once

#include "ui/base_ui.h"

namespace game {

// The pause screen: stops game time once its in-animation has finished.
class PausePanel : public Korvex::UI::BaseUI {
  public:
    bool isPause = false;

    void SetInfo() { Show(); }
    void OnResume();
    void OnRestart();
    void OnHome();

    void OnInAnimationFinish() override;
};

}  // namespace game
