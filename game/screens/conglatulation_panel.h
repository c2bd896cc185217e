#pragma once
#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"

namespace game {

// Shows the picture of a weapon just obtained in the shop.
class ConglatulationPanel : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Image> item;

    // Puts the picture in and shows the screen.
    void SetInfo(const platform::Sprite& sprite);
    // The claim button: hides the screen.
    void OnClaim() { Hide(); }
};

}  // namespace game
