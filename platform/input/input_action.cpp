#include "platform/input/input_action.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/input/input_action_asset.h"
#include "platform/input/input_action_map.h"
#include "platform/input/key_code.h"

namespace platform {
namespace {

std::vector<InputAction*>& EnabledActions() {
    static std::vector<InputAction*> list;
    return list;
}

bool Key(int64_t k) {
    return Input::GetKey(k);
}

float KeyControl(std::string_view c) {
    if (c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0])))
        return Key(std::tolower(static_cast<unsigned char>(c[0]))) ? 1.f : 0.f;
    struct Named {
        std::string_view name;
        int64_t a, b;
    };
    static constexpr std::array<Named, 18> kKeys = {{
        {"space", KeyCode::Space, 0},
        {"enter", KeyCode::Return, 0},
        {"escape", KeyCode::Escape, 0},
        {"tab", KeyCode::Tab, 0},
        {"backspace", KeyCode::Backspace, 0},
        {"upArrow", KeyCode::UpArrow, 0},
        {"downArrow", KeyCode::DownArrow, 0},
        {"leftArrow", KeyCode::LeftArrow, 0},
        {"rightArrow", KeyCode::RightArrow, 0},
        {"ctrl", KeyCode::LeftControl, KeyCode::RightControl},
        {"leftCtrl", KeyCode::LeftControl, 0},
        {"rightCtrl", KeyCode::RightControl, 0},
        {"shift", KeyCode::LeftShift, KeyCode::RightShift},
        {"leftShift", KeyCode::LeftShift, 0},
        {"rightShift", KeyCode::RightShift, 0},
        {"alt", KeyCode::LeftAlt, KeyCode::RightAlt},
        {"leftAlt", KeyCode::LeftAlt, 0},
        {"rightAlt", KeyCode::RightAlt, 0},
    }};
    for (const Named& k : kKeys)
        if (k.name == c) return Key(k.a) || (k.b && Key(k.b)) ? 1.f : 0.f;
    return 0.f;
}

// Radial dead zone of the sticks: below 0.125 is rest, above 0.925 is full.
glm::vec2 Stick(PadAxis x, PadAxis y) {
    glm::vec2 v(Input::GetPadAxis(x), -Input::GetPadAxis(y));  // pads report y down
    const float len = glm::length(v);
    if (len < 0.125f) return glm::vec2(0.f);
    const float scaled = std::min(1.f, (len - 0.125f) / (0.925f - 0.125f));
    return v / len * scaled;
}

glm::vec2 Part(glm::vec2 v, std::string_view part) {
    if (part.empty()) return v;
    if (part == "up") return {std::max(0.f, v.y), 0};
    if (part == "down") return {std::max(0.f, -v.y), 0};
    if (part == "left") return {std::max(0.f, -v.x), 0};
    if (part == "right") return {std::max(0.f, v.x), 0};
    if (part == "x") return {v.x, 0};
    if (part == "y") return {v.y, 0};
    return glm::vec2(0.f);
}

float Button(PadButton b) {
    return Input::GetPadButton(b) ? 1.f : 0.f;
}

glm::vec2 PadControl(std::string_view c) {
    const size_t slash = c.find('/');
    const std::string_view head = c.substr(0, slash);
    const std::string_view part = slash == std::string_view::npos ? "" : c.substr(slash + 1);
    if (head == "leftStick") return Part(Stick(PadAxis::LeftX, PadAxis::LeftY), part);
    if (head == "rightStick") return Part(Stick(PadAxis::RightX, PadAxis::RightY), part);
    if (head == "dpad")
        return Part({Button(PadButton::DpadRight) - Button(PadButton::DpadLeft),
                     Button(PadButton::DpadUp) - Button(PadButton::DpadDown)},
                    part);
    if (head == "leftTrigger") return {Input::GetPadAxis(PadAxis::LeftTrigger), 0};
    if (head == "rightTrigger") return {Input::GetPadAxis(PadAxis::RightTrigger), 0};
    struct Named {
        std::string_view name;
        PadButton button;
    };
    static constexpr std::array<Named, 10> kButtons = {{
        {"buttonSouth", PadButton::South},
        {"buttonEast", PadButton::East},
        {"buttonWest", PadButton::West},
        {"buttonNorth", PadButton::North},
        {"start", PadButton::Start},
        {"select", PadButton::Back},
        {"leftShoulder", PadButton::LeftShoulder},
        {"rightShoulder", PadButton::RightShoulder},
        {"leftStickPress", PadButton::LeftStick},
        {"rightStickPress", PadButton::RightStick},
    }};
    for (const Named& b : kButtons)
        if (b.name == c) return {Button(b.button), 0};
    return glm::vec2(0.f);
}

glm::vec2 MouseControl(std::string_view c) {
    if (c == "position") return Input::mousePosition();
    if (c == "scroll") return Input::mouseScrollDelta();
    if (c == "leftButton")
        for (const Touch& t : Input::touches())
            if (t.fingerId == 0 && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                return {1, 0};
    return glm::vec2(0.f);
}

// The value of one control path; devices this platform lacks read as rest.
glm::vec2 ReadPath(std::string_view path) {
    const size_t close = path.find('>');
    if (path.empty() || path[0] != '<' || close == std::string_view::npos) return glm::vec2(0.f);
    const std::string_view device = path.substr(1, close - 1);
    std::string_view control = path.substr(close + 1);
    if (!control.empty() && control[0] == '/') control.remove_prefix(1);
    if (device == "Keyboard") return {KeyControl(control), 0};
    if (device == "Gamepad") return PadControl(control);
    if (device == "Mouse") return MouseControl(control);
    return glm::vec2(0.f);
}

// "2DVector(mode=1)": 0 normalises diagonals, 1 and 2 keep the raw sum.
int CompositeMode(std::string_view path) {
    const size_t m = path.find("mode=");
    if (m == std::string_view::npos || m + 5 >= path.size()) return 0;
    return path[m + 5] - '0';
}

}  // namespace

InputAction::InputAction(InputActionMap* map, std::string name, std::string id,
                         InputActionType type, std::string expectedControlType)
    : map_(map),
      name_(std::move(name)),
      id_(std::move(id)),
      expectedControlType_(std::move(expectedControlType)),
      type_(type) {}

InputAction::~InputAction() {
    std::erase(EnabledActions(), this);
}

void InputAction::Enable() {
    if (enabled()) return;
    phase_ = InputActionPhase::Waiting;
    value_ = glm::vec2(0.f);
    triggered_ = false;
    EnabledActions().push_back(this);
}

void InputAction::Disable() {
    if (!enabled()) return;
    std::erase(EnabledActions(), this);
    const bool active = phase_ == InputActionPhase::Started ||
                        phase_ == InputActionPhase::Performed || value_ != glm::vec2(0.f);
    value_ = glm::vec2(0.f);
    if (active) Fire(canceled, InputActionPhase::Canceled);
    phase_ = InputActionPhase::Disabled;
    triggered_ = false;
}

void InputAction::Fire(Callback& list, InputActionPhase phase) {
    phase_ = phase;
    CallbackContext ctx{this, phase, Time::realtimeSinceStartup()};
    list.Invoke(ctx);
}

glm::vec2 InputAction::ReadControls() const {
    const InputActionAsset* asset = map_ ? map_->asset() : nullptr;
    const auto& all = map_->bindings();
    glm::vec2 best(0.f);
    float bestLen = 0.f;
    auto consider = [&](glm::vec2 v) {
        const float len = glm::length(v);
        if (len > bestLen) best = v, bestLen = len;
    };
    for (size_t k = 0; k < bindings_.size(); ++k) {
        const InputBinding& b = all[size_t(bindings_[k])];
        if (b.isPartOfComposite) continue;  // read through their head
        if (!b.isComposite) {
            if (!asset || asset->Applies(b)) consider(ReadPath(b.path));
            continue;
        }
        glm::vec2 v(0.f);
        for (size_t p = size_t(bindings_[k]) + 1; p < all.size() && all[p].isPartOfComposite; ++p) {
            const InputBinding& part = all[p];
            if (asset && !asset->Applies(part)) continue;
            const float x = ReadPath(part.path).x;
            if (part.name == "up")
                v.y += x;
            else if (part.name == "down")
                v.y -= x;
            else if (part.name == "right")
                v.x += x;
            else if (part.name == "left")
                v.x -= x;
        }
        v = glm::clamp(v, glm::vec2(-1.f), glm::vec2(1.f));
        if (CompositeMode(b.path) == 0 && v != glm::vec2(0.f)) v = glm::normalize(v);
        consider(v);
    }
    return best;
}

void InputAction::Update() {
    if (!enabled()) return;
    const glm::vec2 v = ReadControls();
    const glm::vec2 old = value_;
    value_ = v;
    triggered_ = false;
    const float mag = glm::length(v);
    const bool wasActive =
        phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    switch (type_) {
        case InputActionType::Button:
            if (!wasActive && mag >= 0.5f) {
                triggered_ = true;
                Fire(started, InputActionPhase::Started);
                if (phase_ == InputActionPhase::Started)
                    Fire(performed, InputActionPhase::Performed);
            } else if (wasActive && mag < 0.5f) {
                Fire(canceled, InputActionPhase::Canceled);
                if (phase_ == InputActionPhase::Canceled) phase_ = InputActionPhase::Waiting;
            }
            break;
        case InputActionType::Value:
            if (!wasActive && mag > 0.f) {
                triggered_ = true;
                Fire(started, InputActionPhase::Started);
                if (phase_ == InputActionPhase::Started)
                    Fire(performed, InputActionPhase::Performed);
            } else if (wasActive && mag == 0.f) {
                Fire(canceled, InputActionPhase::Canceled);
                if (phase_ == InputActionPhase::Canceled) phase_ = InputActionPhase::Waiting;
            } else if (wasActive && v != old) {
                triggered_ = true;
                Fire(performed, InputActionPhase::Performed);
            }
            break;
        case InputActionType::PassThrough:
            if (v != old) {
                triggered_ = true;
                Fire(performed, InputActionPhase::Performed);
            }
            break;
    }
}

void InputAction::UpdateEnabled() {
    // A callback may enable or disable actions: walk a copy.
    static std::vector<InputAction*> scratch;
    scratch = EnabledActions();
    for (InputAction* a : scratch)
        if (std::find(EnabledActions().begin(), EnabledActions().end(), a) !=
            EnabledActions().end())
            a->Update();
}

}  // namespace platform
