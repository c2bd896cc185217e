#pragma once

#include "ui/base_ui.h"

namespace game {

class ConglatulationPanel : public Korvex::UI::BaseUI {};

}  // namespace game
