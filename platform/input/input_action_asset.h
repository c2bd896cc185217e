#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action_map.h"

namespace platform {

// Action maps and control schemes read from an action map document (JSON):
//
//   {"name": "MovementActions",
//    "maps": [{"name": "Gameplay", "id": "…",
//              "actions": [{"name": "Jump", "type": "Button", "id": "…",
//                           "expectedControlType": "Button"}],
//              "bindings": [{"name": "", "path": "<Keyboard>/space", "groups": "Keyboard",
//                            "action": "Jump", "isComposite": false,
//                            "isPartOfComposite": false}]}],
//    "controlSchemes": [{"name": "Keyboard", "bindingGroup": "Keyboard",
//                        "devices": [{"devicePath": "<Keyboard>", "isOptional": false}]}]}
//
// Control paths that name devices this platform lacks ("<AndroidJoystick>/stick") load and
// stay silent.
class InputActionAsset {
  public:
    InputActionAsset() = default;
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Null on a malformed document, with `error` naming the field ("maps[0].actions[2].type:
    // unknown action type \"Hold\"").
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string* error);

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }

    InputActionMap* FindActionMap(std::string_view nameOrId, bool logIfNotFound = false) const;
    // "Action", "Map/Action" or an action id; null when there is none (logged when asked to).
    InputAction* FindAction(std::string_view nameOrId, bool logIfNotFound = false) const;
    // -1 when there is none.
    int FindControlSchemeIndex(std::string_view name) const;
    // The first binding matching every non-empty field of `mask` (path, groups, name, action);
    // its index in its map's bindings, and the action it drives; -1 and null when none does.
    int FindBinding(const InputBinding& mask, InputAction** action) const;
    bool Contains(const InputAction* action) const;

    void Enable();
    void Disable();

    // Only bindings in this group apply (a control scheme's bindingGroup); nullopt: all.
    void SetBindingMask(std::optional<std::string> group) { bindingMask_ = std::move(group); }
    const std::optional<std::string>& bindingMask() const { return bindingMask_; }
    // Only bindings to these devices ("<Keyboard>", "<Gamepad>") apply; nullopt: all.
    void SetDevices(std::optional<std::vector<std::string>> devices) {
        devices_ = std::move(devices);
    }
    const std::optional<std::vector<std::string>>& devices() const { return devices_; }
    // Whether a binding passes the mask and the device filter.
    bool Applies(const InputBinding& binding) const;

  private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<std::string> bindingMask_;
    std::optional<std::vector<std::string>> devices_;
};

}  // namespace platform
