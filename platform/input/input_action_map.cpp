/*
 * Keeps the actions and bindings of one map and finds or switches its actions as a group. Bindings
 * sit in one flat list in the order they were added, and actions refer to them by index, so
 * removing or reordering entries would break both those indices and the link between a composite
 * head and its parts.
 */
#include "platform/input/input_action_map.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"

namespace platform {
namespace {
bool SameName(std::string_view a, std::string_view b) {
    // The sizes go first because std::equal reads as many characters of b as a has. The casts
    // matter: std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

InputActionMap::InputActionMap(InputActionAsset* asset, std::string name, std::string id)
    : asset_(asset), name_(std::move(name)), id_(std::move(id)) {}

// Names match without regard to case, ids exactly.
InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool logIfNotFound) const {
    for (auto& a : actions_)
        if (SameName(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId))
            return a.get();
    if (logIfNotFound)
        Log::Error("Input: no action '" + std::string(nameOrId) + "' in map '" + name_ + "'");
    return nullptr;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}
void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}
bool InputActionMap::enabled() const {
    // An empty map is not enabled; all_of alone would say true.
    return !actions_.empty() &&
           std::all_of(actions_.begin(), actions_.end(), [](auto& a) { return a->enabled(); });
}

InputAction* InputActionMap::AddAction(std::string name, std::string id, InputActionType type,
                                       std::string expectedControlType) {
    actions_.push_back(std::make_unique<InputAction>(this, std::move(name), std::move(id), type,
                                                     std::move(expectedControlType)));
    // Stays valid as the vector grows, since each action has its own allocation.
    return actions_.back().get();
}

void InputActionMap::AddBinding(InputBinding binding, InputAction* action) {
    bindings_.push_back(std::move(binding));
    if (action) action->bindings_.push_back(int(bindings_.size() - 1));
}

}  // namespace platform
