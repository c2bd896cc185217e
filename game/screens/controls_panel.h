#pragma once
#include <string>
#include <vector>

#include "ui/base_ui.h"

namespace game {

// The controls of keyboard, mouse and game pad, as they are bound: the desktop controls' rows
// together with the bindings of the "Gameplay" input map they share, then the keys of the
// menus. Reached from the settings screen; its back button (and Esc) returns there.
class ControlsPanel : public Korvex::UI::BaseUI {
  public:
    // One line of the table; an empty cell has no control of that kind.
    struct Row {
        std::string label, keyboard, mouse, pad;
    };
    // The table's lines, from the bindings themselves.
    static std::vector<Row> Rows();

    void SetInfo() { Show(); }
    void Close();

    // Builds the screen's layout on its object (the screen builder calls it once).
    void BuildLayout();
};

}  // namespace game
