#pragma once
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class InputAction;

// Controls named by the paths of the action-map documents: "<Keyboard>/f", "<Keyboard>/ctrl"
// (either key), "<Gamepad>/buttonWest", "<Gamepad>/leftStick/up", "<Mouse>/rightButton",
// "<Mouse>/scroll/down", "<Mouse>/delta". Read from this frame's Input; a path this platform does
// not know reads as rest.
namespace InputControl {

// The control's value: (0..1, 0) for buttons and keys, the stick or movement for vectors.
glm::vec2 ReadVector(std::string_view path);
// Held (or pushed past half way) now.
bool IsPressed(std::string_view path);
// Went down this frame; the wheel's directions count on every frame the wheel turned that way.
bool WasPressedThisFrame(std::string_view path);

// What a player calls the control: "F", "Ctrl", "Right button", "X", "Left stick", "D-pad ↑".
// Game pad buttons carry the common face letters (A at the bottom, B on the right).
std::string DisplayName(std::string_view path);
// The name of a composite made of `parts` (its up, down, left and right controls, in any order):
// the stick or d-pad when all parts are one, otherwise the parts' names up, left, down, right
// ("W A S D").
std::string CompositeDisplayName(std::span<const std::string> partNames,
                                 std::span<const std::string> partPaths);
// The names of an action's bindings on `device` ("Keyboard", "Gamepad", "Mouse"), in the order
// its map lists them: each plain binding's control, each composite as a whole.
std::vector<std::string> BindingNames(const InputAction& action, std::string_view device);

}  // namespace InputControl

}  // namespace platform
