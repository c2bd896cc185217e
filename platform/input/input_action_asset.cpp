#include "platform/input/input_action_asset.h"

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace platform {
namespace {

using nlohmann::json;

// Reads an optional string field; a present field of another type is an error.
bool Str(const json& obj, const char* key, std::string& out, const std::string& where,
         std::string* error, bool required = false) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        if (required) *error = where + "." + key + ": missing";
        return !required;
    }
    if (!it->is_string()) {
        *error = where + "." + key + ": expected a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Bool(const json& obj, const char* key, bool& out, const std::string& where,
          std::string* error) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_boolean()) {
        *error = where + "." + key + ": expected true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool Array(const json& obj, const char* key, const json*& out, const std::string& where,
           std::string* error) {
    static const json kEmpty = json::array();
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        out = &kEmpty;
        return true;
    }
    if (!it->is_array()) {
        *error = where + "." + key + ": expected an array";
        return false;
    }
    out = &*it;
    return true;
}

std::string At(const std::string& where, const char* key, size_t i) {
    return where + "." + key + "[" + std::to_string(i) + "]";
}

std::string DeviceOf(const std::string& path) {
    const size_t close = path.find('>');
    return path.size() > 1 && path[0] == '<' && close != std::string::npos
               ? path.substr(0, close + 1)
               : std::string();
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text,
                                                             std::string* error) {
    std::string scratch;
    if (!error) error = &scratch;
    error->clear();
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "action map document: not a JSON object";
        return nullptr;
    }
    auto asset = std::make_unique<InputActionAsset>();
    const std::string root = "document";
    if (!Str(doc, "name", asset->name_, root, error)) return nullptr;
    const json* maps = nullptr;
    if (!Array(doc, "maps", maps, root, error)) return nullptr;
    for (size_t m = 0; m < maps->size(); ++m) {
        const json& jm = (*maps)[m];
        const std::string mw = At(root, "maps", m);
        if (!jm.is_object()) {
            *error = mw + ": expected an object";
            return nullptr;
        }
        std::string name, id;
        if (!Str(jm, "name", name, mw, error, true) || !Str(jm, "id", id, mw, error))
            return nullptr;
        if (asset->FindActionMap(name)) {
            *error = mw + ".name: a second map named \"" + name + "\"";
            return nullptr;
        }
        asset->maps_.push_back(std::make_unique<InputActionMap>(asset.get(), name, id));
        InputActionMap* map = asset->maps_.back().get();

        const json* actions = nullptr;
        if (!Array(jm, "actions", actions, mw, error)) return nullptr;
        for (size_t a = 0; a < actions->size(); ++a) {
            const json& ja = (*actions)[a];
            const std::string aw = At(mw, "actions", a);
            if (!ja.is_object()) {
                *error = aw + ": expected an object";
                return nullptr;
            }
            std::string an, aid, type = "Value", expected;
            if (!Str(ja, "name", an, aw, error, true) || !Str(ja, "id", aid, aw, error) ||
                !Str(ja, "type", type, aw, error) ||
                !Str(ja, "expectedControlType", expected, aw, error))
                return nullptr;
            InputActionType t;
            if (type == "Value")
                t = InputActionType::Value;
            else if (type == "Button")
                t = InputActionType::Button;
            else if (type == "PassThrough")
                t = InputActionType::PassThrough;
            else {
                *error = aw + ".type: unknown action type \"" + type + "\"";
                return nullptr;
            }
            if (map->FindAction(an)) {
                *error = aw + ".name: a second action named \"" + an + "\"";
                return nullptr;
            }
            map->AddAction(an, aid, t, expected);
        }

        const json* bindings = nullptr;
        if (!Array(jm, "bindings", bindings, mw, error)) return nullptr;
        InputAction* compositeAction = nullptr;
        bool inComposite = false;
        for (size_t b = 0; b < bindings->size(); ++b) {
            const json& jb = (*bindings)[b];
            const std::string bw = At(mw, "bindings", b);
            if (!jb.is_object()) {
                *error = bw + ": expected an object";
                return nullptr;
            }
            InputBinding binding;
            if (!Str(jb, "name", binding.name, bw, error) ||
                !Str(jb, "id", binding.id, bw, error) ||
                !Str(jb, "path", binding.path, bw, error) ||
                !Str(jb, "interactions", binding.interactions, bw, error) ||
                !Str(jb, "processors", binding.processors, bw, error) ||
                !Str(jb, "groups", binding.groups, bw, error) ||
                !Str(jb, "action", binding.action, bw, error) ||
                !Bool(jb, "isComposite", binding.isComposite, bw, error) ||
                !Bool(jb, "isPartOfComposite", binding.isPartOfComposite, bw, error))
                return nullptr;
            InputAction* action = map->FindAction(binding.action);
            if (!action) {
                *error =
                    bw + ".action: no action \"" + binding.action + "\" in map \"" + name + "\"";
                return nullptr;
            }
            if (binding.isPartOfComposite) {
                if (!inComposite) {
                    *error = bw + ": a composite part without a composite before it";
                    return nullptr;
                }
                if (action != compositeAction) {
                    *error = bw + ".action: a part of a composite of \"" + compositeAction->name() +
                             "\" drives \"" + binding.action + "\"";
                    return nullptr;
                }
                map->AddBinding(std::move(binding), nullptr);  // read through its head
                continue;
            }
            inComposite = binding.isComposite;
            compositeAction = binding.isComposite ? action : nullptr;
            map->AddBinding(std::move(binding), action);
        }
    }

    const json* schemes = nullptr;
    if (!Array(doc, "controlSchemes", schemes, root, error)) return nullptr;
    for (size_t s = 0; s < schemes->size(); ++s) {
        const json& js = (*schemes)[s];
        const std::string sw = At(root, "controlSchemes", s);
        if (!js.is_object()) {
            *error = sw + ": expected an object";
            return nullptr;
        }
        InputControlScheme scheme;
        if (!Str(js, "name", scheme.name, sw, error, true) ||
            !Str(js, "bindingGroup", scheme.bindingGroup, sw, error))
            return nullptr;
        const json* devices = nullptr;
        if (!Array(js, "devices", devices, sw, error)) return nullptr;
        for (size_t d = 0; d < devices->size(); ++d) {
            const json& jd = (*devices)[d];
            const std::string dw = At(sw, "devices", d);
            if (!jd.is_object()) {
                *error = dw + ": expected an object";
                return nullptr;
            }
            InputDeviceRequirement req;
            if (!Str(jd, "devicePath", req.controlPath, dw, error, true) ||
                !Bool(jd, "isOptional", req.isOptional, dw, error) ||
                !Bool(jd, "isOR", req.isOR, dw, error))
                return nullptr;
            scheme.deviceRequirements.push_back(std::move(req));
        }
        asset->schemes_.push_back(std::move(scheme));
    }
    return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId,
                                                bool logIfNotFound) const {
    for (auto& m : maps_)
        if (m->name() == nameOrId || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    if (logIfNotFound)
        Log::Error("Input: no action map '" + std::string(nameOrId) + "' in '" + name_ + "'");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool logIfNotFound) const {
    const size_t slash = nameOrId.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* m = FindActionMap(nameOrId.substr(0, slash)))
            if (InputAction* a = m->FindAction(nameOrId.substr(slash + 1))) return a;
    } else {
        for (auto& m : maps_)
            if (InputAction* a = m->FindAction(nameOrId)) return a;
    }
    if (logIfNotFound)
        Log::Error("Input: no action '" + std::string(nameOrId) + "' in '" + name_ + "'");
    return nullptr;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (size_t i = 0; i < schemes_.size(); ++i)
        if (schemes_[i].name == name) return int(i);
    return -1;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    if (action) *action = nullptr;
    for (auto& m : maps_) {
        const auto& bs = m->bindings();
        for (size_t i = 0; i < bs.size(); ++i) {
            const InputBinding& b = bs[i];
            if (!mask.path.empty() && b.path != mask.path) continue;
            if (!mask.groups.empty() && !b.InGroup(mask.groups)) continue;
            if (!mask.name.empty() && b.name != mask.name) continue;
            if (!mask.action.empty() && b.action != mask.action) continue;
            if (action) *action = m->FindAction(b.action);
            return int(i);
        }
    }
    return -1;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    return action && action->actionMap() && action->actionMap()->asset() == this;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}
void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

bool InputActionAsset::Applies(const InputBinding& b) const {
    if (bindingMask_ && !b.isComposite && !b.InGroup(*bindingMask_)) return false;
    if (devices_ && !b.isComposite) {
        const std::string dev = DeviceOf(b.path);
        if (std::find(devices_->begin(), devices_->end(), dev) == devices_->end()) return false;
    }
    return true;
}

}  // namespace platform
