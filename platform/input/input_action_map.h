#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_action.h"
#include "platform/input/input_binding.h"

namespace platform {

class InputActionAsset;

// A named group of actions and their bindings ("Gameplay"); owned by its asset.
class InputActionMap {
  public:
    InputActionMap(InputActionAsset* asset, std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset* asset() const { return asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // By name (case-insensitive) or id; null when there is none (logged when asked to).
    InputAction* FindAction(std::string_view nameOrId, bool logIfNotFound = false) const;
    void Enable();
    void Disable();
    bool enabled() const;

    // Building (the asset's loader).
    InputAction* AddAction(std::string name, std::string id, InputActionType type,
                           std::string expectedControlType);
    void AddBinding(InputBinding binding, InputAction* action);

  private:
    InputActionAsset* asset_;
    std::string name_, id_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
};

}  // namespace platform
