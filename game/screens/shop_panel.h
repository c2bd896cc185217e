#pragma once

#include "ui/base_ui.h"

namespace game {

class ShopPanel : public Korvex::UI::BaseUI {
  public:
    void SetSkin() {}
};

}  // namespace game
