#pragma once

#include "ui/base_ui.h"

namespace game {

class WinPanel : public Korvex::UI::BaseUI {};

}  // namespace game
