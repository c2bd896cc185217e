#pragma once

#include "ui/base_ui.h"

namespace game {

class LosePanel : public Korvex::UI::BaseUI {};

}  // namespace game
