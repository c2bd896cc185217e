#pragma once
#include <string_view>
#include <vector>

namespace game {

// What a keyboard, mouse or pad control does in a mission on desktop.
enum class DesktopCommand : unsigned char {
    Move,
    Look,
    Fire,
    Aim,
    Jump,
    Reload,
    Weapon,  // the weapon bar's slot of the control's position in the row (1-4)
    NextWeapon,
    PreviousWeapon,
    Grenade,  // takes a grenade, throws it, and the gun comes back
    Pause,
    Run,
    Crouch,
    FullScreen,
};

// One row of the desktop bindings: the command, what the controls screen calls it, the action
// of the "Gameplay" input map whose bindings drive it as well (empty: none), and the controls
// bound to it besides, as control paths ("<Keyboard>/f", "<Mouse>/rightButton"). The desktop
// controls act on these rows and the controls screen lists them, so the two cannot disagree;
// full screen is the window's own key (platform::Window), listed here for the screen.
struct DesktopBinding {
    DesktopCommand command;
    std::string_view label;
    std::string_view action;
    std::vector<std::string_view> controls;
};

// Every row, in the order the controls screen lists them.
const std::vector<DesktopBinding>& DesktopBindings();
const DesktopBinding& DesktopBindingOf(DesktopCommand command);

// Whether any of the command's own controls (not its action's) is held now / went down this
// frame.
bool DesktopControlHeld(DesktopCommand command);
bool DesktopControlPressed(DesktopCommand command);

}  // namespace game
