#pragma once

#include "ui/base_ui.h"

namespace game {

class BarPanelLeft : public Korvex::UI::BaseUI {};

}  // namespace game
