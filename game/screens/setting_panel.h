#pragma once

#include <vector>

#include "platform/canvas/image.h"
#include "platform/canvas/slider.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"

namespace game {

// Sound, music and vibration toggles (kept in memory only), the mouse-look speed and the
// graphics choice (saved in the profile), and the way to the controls screen.
class SettingPanel : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Image> i_sound, i_music, i_vibra;
    // Index 0 on, 1 off.
    std::vector<platform::Sprite> _spritesSounds, _spritesMusic, _spritesVibra;
    // The mouse-look speed in percent, and its figure.
    platform::Ref<platform::Slider> mouseSensitivity;
    platform::Ref<platform::Text> mouseSensitivityTxt;
    // Shows the profile's graphics choice ("AUTO", "HIGH", ...).
    platform::Ref<platform::Text> t_renderQuality;

    void SetInfor() { Show(); }
    void ChangeSound();
    void ChangeMusic();
    void ChangeVibra();
    // The slider moved: the profile takes the value at once (the next mouse movement uses it).
    void ChangeMouseSensitivity(float percent);
    void OnControls();
    // The next graphics choice (Auto, High, Medium, Low, then Auto again), saved at once.
    void ChangeRenderQuality();
    // Saves the profile when the mouse-look speed changed.
    void Close();

    // Shows the profile's mouse-look speed and graphics choice.
    void OnInAnimationStart() override;

  private:
    void ShowRenderQuality();
    int shownSensitivity_ = -1;  // the value when the screen opened
};

}  // namespace game
