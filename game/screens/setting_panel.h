#pragma once

#include <vector>

#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"

namespace game {

// Sound, music and vibration toggles (kept in memory only).
class SettingPanel : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Image> i_sound, i_music, i_vibra;
    // Index 0 on, 1 off.
    std::vector<platform::Sprite> _spritesSounds, _spritesMusic, _spritesVibra;

    void SetInfor() { Show(); }
    void ChangeSound();
    void ChangeMusic();
    void ChangeVibra();
    void Close();
};

}  // namespace game
