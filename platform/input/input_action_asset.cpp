/*
 * Builds an action asset from JSON text, then answers lookups and filter questions about it.
 * FromJson works down through maps, actions, bindings and schemes with a small reader per level; a
 * reader gets its place in the document as `where`, and on failure writes one message and returns
 * false or null, which ends the load. A map's actions are read before its bindings, because each
 * binding is resolved to an action that must already exist. The group mask and device list are not
 * baked in: Applies tests them when an action reads its controls, so they can change without a
 * reload.
 */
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
    // Missing and null are treated alike: `out` keeps what the caller put there, which is how an
    // action without "type" becomes a Value. A required field may still be an empty string.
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

// Like Str, leaves `out` at its default when the field is missing or null. Numbers are refused, so
// 1 does not pass for true.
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

// Gives a pointer into `obj`, not a copy, so it must not outlive the document. A missing or null
// field points at a shared empty array, which lets callers loop without a null check.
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

// Builds the place of an element for messages: "document", "maps" and 0 give "document.maps[0]".
std::string At(const std::string& where, const char* key, size_t i) {
    return where + "." + key + "[" + std::to_string(i) + "]";
}

// "<Keyboard>/space" gives "<Keyboard>", brackets kept, which is the form the device list uses. A
// path that does not open with a bracketed name gives an empty string.
std::string DeviceOf(const std::string& path) {
    const size_t close = path.find('>');
    return path.size() > 1 && path[0] == '<' && close != std::string::npos
               ? path.substr(0, close + 1)
               : std::string();
}

// The match is exact, case included, so "button" is refused; `out` is untouched on failure.
bool ActionTypeOf(const std::string& type, InputActionType& out) {
    if (type == "Value")
        out = InputActionType::Value;
    else if (type == "Button")
        out = InputActionType::Button;
    else if (type == "PassThrough")
        out = InputActionType::PassThrough;
    else
        return false;
    return true;
}

bool ReadAction(const json& ja, const std::string& where, InputActionMap& map, std::string* error) {
    if (!ja.is_object()) {
        *error = where + ": expected an object";
        return false;
    }
    std::string name, id, type = "Value", expected;
    if (!Str(ja, "name", name, where, error, true) || !Str(ja, "id", id, where, error) ||
        !Str(ja, "type", type, where, error) ||
        !Str(ja, "expectedControlType", expected, where, error))
        return false;
    InputActionType t;
    if (!ActionTypeOf(type, t)) {
        *error = where + ".type: unknown action type \"" + type + "\"";
        return false;
    }
    // FindAction ignores case in names and also compares ids, so "jump" after "Jump" is refused,
    // and so is a name equal to an earlier action's id. Lookups return the first match, so a
    // second one could not be reached by that name.
    if (map.FindAction(name)) {
        *error = where + ".name: a second action named \"" + name + "\"";
        return false;
    }
    map.AddAction(name, id, t, expected);
    return true;
}

bool ReadActions(const json& jm, const std::string& where, InputActionMap& map,
                 std::string* error) {
    const json* actions = nullptr;
    if (!Array(jm, "actions", actions, where, error)) return false;
    // Each action joins the map before the next is read, which is what lets ReadAction notice
    // duplicates.
    for (size_t a = 0; a < actions->size(); ++a)
        if (!ReadAction((*actions)[a], At(where, "actions", a), map, error)) return false;
    return true;
}

// The fields of one binding, without checking what it drives.
bool ReadBinding(const json& jb, const std::string& where, InputBinding& binding,
                 std::string* error) {
    if (!jb.is_object()) {
        *error = where + ": expected an object";
        return false;
    }
    // The chain stops at the first bad field, so the message describes that one. Absent fields
    // keep the defaults of InputBinding.
    return Str(jb, "name", binding.name, where, error) && Str(jb, "id", binding.id, where, error) &&
           Str(jb, "path", binding.path, where, error) &&
           Str(jb, "interactions", binding.interactions, where, error) &&
           Str(jb, "processors", binding.processors, where, error) &&
           Str(jb, "groups", binding.groups, where, error) &&
           Str(jb, "action", binding.action, where, error) &&
           Bool(jb, "isComposite", binding.isComposite, where, error) &&
           Bool(jb, "isPartOfComposite", binding.isPartOfComposite, where, error);
}

// The bindings in order: the parts of a composite follow its head and drive the head's action.
bool ReadBindings(const json& jm, const std::string& where, InputActionMap& map,
                  std::string* error) {
    const json* bindings = nullptr;
    if (!Array(jm, "bindings", bindings, where, error)) return false;
    InputAction* compositeAction = nullptr;  // of the composite whose parts may follow
    for (size_t b = 0; b < bindings->size(); ++b) {
        const std::string bw = At(where, "bindings", b);
        InputBinding binding;
        if (!ReadBinding((*bindings)[b], bw, binding, error)) return false;
        // Parts need an action of this map as well, even though they are read through their head.
        InputAction* action = map.FindAction(binding.action);
        if (!action) {
            *error =
                bw + ".action: no action \"" + binding.action + "\" in map \"" + map.name() + "\"";
            return false;
        }
        if (binding.isPartOfComposite) {
            if (!compositeAction) {
                *error = bw + ": a composite part without a composite before it";
                return false;
            }
            // After a head that drives Move, a part naming Jump is an error, as its input would go
            // to Move.
            if (action != compositeAction) {
                *error = bw + ".action: a part of a composite of \"" + compositeAction->name() +
                         "\" drives \"" + binding.action + "\"";
                return false;
            }
            // The null action keeps the part out of the action's index list. It still takes the
            // next place in the map's list, where ReadControls finds it by walking on from the
            // head.
            map.AddBinding(std::move(binding), nullptr);  // read through its head
            continue;
        }
        // A plain binding closes the composite, so a part that comes after it is refused; another
        // head starts a new one.
        compositeAction = binding.isComposite ? action : nullptr;
        map.AddBinding(std::move(binding), action);
    }
    return true;
}

// One action map of `asset`: its name and id, its actions, then the bindings that drive them.
std::unique_ptr<InputActionMap> ReadMap(const json& jm, const std::string& where,
                                        InputActionAsset& asset, std::string* error) {
    if (!jm.is_object()) {
        *error = where + ": expected an object";
        return nullptr;
    }
    std::string name, id;
    if (!Str(jm, "name", name, where, error, true) || !Str(jm, "id", id, where, error))
        return nullptr;
    // Sees the maps before this one, since FromJson adds a map once it is fully read. Unlike
    // action names, map names are compared with case.
    if (asset.FindActionMap(name)) {
        *error = where + ".name: a second map named \"" + name + "\"";
        return nullptr;
    }
    // The map keeps a plain pointer to the asset. That holds because the asset is made on the heap
    // and cannot be copied.
    auto map = std::make_unique<InputActionMap>(&asset, name, id);
    if (!ReadActions(jm, where, *map, error) || !ReadBindings(jm, where, *map, error))
        return nullptr;
    return map;
}

bool ReadDevice(const json& jd, const std::string& where, InputDeviceRequirement& req,
                std::string* error) {
    if (!jd.is_object()) {
        *error = where + ": expected an object";
        return false;
    }
    return Str(jd, "devicePath", req.controlPath, where, error, true) &&
           Bool(jd, "isOptional", req.isOptional, where, error) &&
           Bool(jd, "isOR", req.isOR, where, error);
}

bool ReadScheme(const json& js, const std::string& where, InputControlScheme& scheme,
                std::string* error) {
    if (!js.is_object()) {
        *error = where + ": expected an object";
        return false;
    }
    if (!Str(js, "name", scheme.name, where, error, true) ||
        !Str(js, "bindingGroup", scheme.bindingGroup, where, error))
        return false;
    const json* devices = nullptr;
    if (!Array(js, "devices", devices, where, error)) return false;
    // A failure part way leaves `scheme` half filled; the caller drops it with the rest.
    for (size_t d = 0; d < devices->size(); ++d) {
        InputDeviceRequirement req;
        if (!ReadDevice((*devices)[d], At(where, "devices", d), req, error)) return false;
        scheme.deviceRequirements.push_back(std::move(req));
    }
    return true;
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text,
                                                             std::string* error) {
    std::string scratch;
    // Callers may pass null; the scratch string lets the readers write their message without
    // checking.
    if (!error) error = &scratch;
    error->clear();
    // With exceptions off, a syntax error comes back as a discarded value, tested below.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "action map document: not a JSON object";
        return nullptr;
    }
    // Owned from the start, so any early return frees the half-built asset and its maps.
    auto asset = std::make_unique<InputActionAsset>();
    const std::string root = "document";
    const json* maps = nullptr;
    if (!Str(doc, "name", asset->name_, root, error) || !Array(doc, "maps", maps, root, error))
        return nullptr;
    for (size_t m = 0; m < maps->size(); ++m) {
        auto map = ReadMap((*maps)[m], At(root, "maps", m), *asset, error);
        if (!map) return nullptr;
        asset->maps_.push_back(std::move(map));
    }
    const json* schemes = nullptr;
    if (!Array(doc, "controlSchemes", schemes, root, error)) return nullptr;
    for (size_t s = 0; s < schemes->size(); ++s) {
        InputControlScheme scheme;
        if (!ReadScheme((*schemes)[s], At(root, "controlSchemes", s), scheme, error))
            return nullptr;
        asset->schemes_.push_back(std::move(scheme));
    }
    return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId,
                                                bool logIfNotFound) const {
    // The first match wins. Empty ids are skipped, or an empty query would match a map that has no
    // id.
    for (auto& m : maps_)
        if (m->name() == nameOrId || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    if (logIfNotFound)
        Log::Error("Input: no action map '" + std::string(nameOrId) + "' in '" + name_ + "'");
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool logIfNotFound) const {
    // Splits at the first slash: "Gameplay/Jump" asks the Gameplay map alone and does not fall
    // back to the others. A bare "Jump" tries the maps in order and takes the first hit.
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
    // Names are not checked for duplicates on load; the first one is returned.
    for (size_t i = 0; i < schemes_.size(); ++i)
        if (schemes_[i].name == name) return int(i);
    return -1;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    // Cleared up front so that a search without a match leaves null.
    if (action) *action = nullptr;
    for (auto& m : maps_) {
        const auto& bs = m->bindings();
        for (size_t i = 0; i < bs.size(); ++i) {
            const InputBinding& b = bs[i];
            // Empty mask fields are ignored, so a wholly empty mask takes the first binding there
            // is. Groups are tested by membership, the other fields by equality.
            if (!mask.path.empty() && b.path != mask.path) continue;
            if (!mask.groups.empty() && !b.InGroup(mask.groups)) continue;
            if (!mask.name.empty() && b.name != mask.name) continue;
            if (!mask.action.empty() && b.action != mask.action) continue;
            // Resolved by name, so a composite part yields its action too. The index counts within
            // one map, and the action's actionMap() tells which.
            if (action) *action = m->FindAction(b.action);
            return int(i);
        }
    }
    return -1;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    // Follows the back pointers from action to map to asset, with no search; null gives false.
    return action && action->actionMap() && action->actionMap()->asset() == this;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}
void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

// Composite heads pass both filters, because their path names a kind of composite and not a
// device; their parts are tested one by one. With devices set to "<Keyboard>", "<Keyboard>/space"
// passes and "<Gamepad>/leftStick" does not. An empty device list refuses every binding but the
// heads, while nullopt lets all through.
bool InputActionAsset::Applies(const InputBinding& b) const {
    if (bindingMask_ && !b.isComposite && !b.InGroup(*bindingMask_)) return false;
    if (devices_ && !b.isComposite) {
        const std::string dev = DeviceOf(b.path);
        if (std::find(devices_->begin(), devices_->end(), dev) == devices_->end()) return false;
    }
    return true;
}

}  // namespace platform
