/*
 * Holds the table of desktop commands and answers whether a command's own controls are held or
 * were just pressed. Both queries find the row through DesktopBindingOf and poll its control
 * paths, so a key is changed in the table alone.
 */
#include "game/player/desktop_bindings.h"

#include "platform/input/input_control.h"

namespace game {

const std::vector<DesktopBinding>& DesktopBindings() {
    using C = DesktopCommand;
    // Built on the first call and kept for the whole run, so references to rows stay valid; the
    // string views point at literals, which live as long.
    static const std::vector<DesktopBinding> kRows = {
        {C::Move, "Move", "Movement", {}},
        {C::Look, "Look", "Camera", {"<Mouse>/delta"}},
        {C::Fire, "Fire", "Attack", {"<Keyboard>/f", "<Mouse>/leftButton"}},
        {C::Aim,
         "Aim (scoped guns)",
         {},
         {"<Keyboard>/e", "<Keyboard>/q", "<Mouse>/rightButton", "<Gamepad>/leftShoulder"}},
        {C::Jump, "Jump", "Jump", {}},
        {C::Reload, "Reload", {}, {"<Keyboard>/r", "<Gamepad>/buttonWest"}},
        {C::Weapon,
         "Pick a weapon",
         {},
         {"<Keyboard>/1", "<Keyboard>/2", "<Keyboard>/3", "<Keyboard>/4"}},
        {C::NextWeapon, "Next weapon", {}, {"<Mouse>/scroll/down", "<Gamepad>/buttonNorth"}},
        {C::PreviousWeapon, "Previous weapon", {}, {"<Mouse>/scroll/up"}},
        {C::Grenade, "Throw a grenade", {}, {"<Keyboard>/g", "<Gamepad>/rightShoulder"}},
        {C::Pause, "Pause", {}, {"<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"}},
        {C::Run, "Run", {}, {"<Keyboard>/leftShift"}},
        {C::Crouch, "Crouch", {}, {"<Keyboard>/c"}},
        {C::FullScreen, "Full screen", {}, {"<Keyboard>/f11"}},
    };
    return kRows;
}

const DesktopBinding& DesktopBindingOf(DesktopCommand command) {
    // Linear search where the first match wins, so a command should have a single row.
    for (const DesktopBinding& b : DesktopBindings())
        if (b.command == command) return b;
    return DesktopBindings().front();  // every command has a row; not reached
}

bool DesktopControlHeld(DesktopCommand command) {
    // One held control is enough. Move and Jump list no controls of their own, so for them this is
    // false whatever is pressed.
    for (std::string_view path : DesktopBindingOf(command).controls)
        if (platform::InputControl::IsPressed(path)) return true;
    return false;
}

bool DesktopControlPressed(DesktopCommand command) {
    for (std::string_view path : DesktopBindingOf(command).controls)
        if (platform::InputControl::WasPressedThisFrame(path)) return true;
    return false;
}

}  // namespace game
