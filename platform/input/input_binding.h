#pragma once
#include <string>
#include <vector>

namespace platform {

// One binding of an action map, as the action map document states it (lives with its map).
// A composite binding ("2DVector(mode=1)") is followed by its parts ("up", "down", "left",
// "right"), each with its own control path.
struct InputBinding {
    std::string name;  // composite name ("WASD") or part name ("up"); empty for plain ones
    std::string id;
    std::string path;  // "<Keyboard>/w", "<Gamepad>/leftStick/up", "2DVector(mode=1)"
    std::string interactions;
    std::string processors;
    std::string groups;  // ";"-separated binding groups ("Keyboard", "GamePad")
    std::string action;  // name of the action it drives
    bool isComposite = false;
    bool isPartOfComposite = false;

    // True when `group` is one of this binding's groups.
    bool InGroup(const std::string& group) const;
};

// A device a control scheme needs: "<Keyboard>", "<Gamepad>".
struct InputDeviceRequirement {
    std::string controlPath;
    bool isOptional = false;
    bool isOR = false;
};

// A named set of devices with the binding group whose bindings apply to them.
struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<InputDeviceRequirement> deviceRequirements;
};

}  // namespace platform
