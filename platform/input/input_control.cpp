/*
 * Turns control paths such as "<Gamepad>/leftStick/up" into values, presses and names for the
 * player. Split cuts a path into device and control, the public functions branch on the device,
 * and the helpers find the control by comparison or in small constant tables. ReadVector is the
 * base reading: IsPressed tests its length, and WasPressedThisFrame uses IsPressed for the wheel
 * but asks Input for down events of keys and buttons. BindingNames walks an action's bindings and
 * names them through DisplayName and CompositeDisplayName. No state is kept between calls.
 */
#include "platform/input/input_control.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/input/input.h"
#include "platform/input/input_action.h"
#include "platform/input/input_action_map.h"
#include "platform/render/key_code.h"

namespace platform::InputControl {
namespace {

// Both views point into the string given to Split, so they must not outlive it.
struct Path {
    std::string_view device, control;  // "Keyboard", "f"
};

Path Split(std::string_view path) {
    const size_t close = path.find('>');
    // The empty test has to come before path[0]. For "<Keyboard>/f" close is 9, so the device is
    // the 8 characters from index 1 and the control is "f" once the slash is dropped. A malformed
    // path gives an empty device, which matches no branch and so reads as rest.
    if (path.empty() || path[0] != '<' || close == std::string_view::npos) return {};
    std::string_view control = path.substr(close + 1);
    if (!control.empty() && control[0] == '/') control.remove_prefix(1);
    return {path.substr(1, close - 1), control};
}

// The key codes a keyboard control stands for (up to two: "ctrl" is either), and its name.
struct Keys {
    // 0 means no key; callers test for it before asking Input.
    int64_t a = 0, b = 0;
    std::string name;
};

Keys KeysOf(std::string_view c) {
    if (c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0]))) {
        // Letter and digit codes are the lower-case character itself, so "F" and "f" both give 'f'
        // with the name "F". The unsigned char casts matter because the cctype functions are
        // undefined for negative values.
        const char ch = char(std::tolower(static_cast<unsigned char>(c[0])));
        return {ch, 0, std::string(1, char(std::toupper(static_cast<unsigned char>(ch))))};
    }
    int f = 0;
    // Counts back from F11, which relies on F1 to F12 having consecutive codes: "f5" gives F11 -
    // 6. A word such as "foo" fails in from_chars and goes on to the table.
    if (c.size() >= 2 && c[0] == 'f' &&
        std::from_chars(c.data() + 1, c.data() + c.size(), f).ec == std::errc() && f >= 1 &&
        f <= 12)
        return {KeyCode::F11 - 11 + f, 0, "F" + std::to_string(f)};
    struct Named {
        std::string_view path;
        int64_t a, b;
        const char* name;
    };
    // Matched with exact case. Only the entries for either side (ctrl, shift, alt) fill the second
    // code.
    static constexpr std::array<Named, 19> kKeys = {{
        {"space", KeyCode::Space, 0, "Space"},
        {"enter", KeyCode::Return, 0, "Enter"},
        {"numpadEnter", KeyCode::KeypadEnter, 0, "Enter"},
        {"escape", KeyCode::Escape, 0, "Esc"},
        {"tab", KeyCode::Tab, 0, "Tab"},
        {"backspace", KeyCode::Backspace, 0, "Backspace"},
        {"upArrow", KeyCode::UpArrow, 0, "\u2191"},
        {"downArrow", KeyCode::DownArrow, 0, "\u2193"},
        {"leftArrow", KeyCode::LeftArrow, 0, "\u2190"},
        {"rightArrow", KeyCode::RightArrow, 0, "\u2192"},
        {"ctrl", KeyCode::LeftControl, KeyCode::RightControl, "Ctrl"},
        {"leftCtrl", KeyCode::LeftControl, 0, "Left Ctrl"},
        {"rightCtrl", KeyCode::RightControl, 0, "Right Ctrl"},
        {"shift", KeyCode::LeftShift, KeyCode::RightShift, "Shift"},
        {"leftShift", KeyCode::LeftShift, 0, "Left Shift"},
        {"rightShift", KeyCode::RightShift, 0, "Right Shift"},
        {"alt", KeyCode::LeftAlt, KeyCode::RightAlt, "Alt"},
        {"leftAlt", KeyCode::LeftAlt, 0, "Left Alt"},
        {"rightAlt", KeyCode::RightAlt, 0, "Right Alt"},
    }};
    for (const Named& k : kKeys)
        if (k.path == c) return {k.a, k.b, k.name};
    return {};
}

// Radial dead zone of the sticks: below 0.125 is rest, above 0.925 is full.
glm::vec2 Stick(PadAxis x, PadAxis y) {
    glm::vec2 v(Input::GetPadAxis(x), -Input::GetPadAxis(y));  // pads report y down
    const float len = glm::length(v);
    // Returning here also keeps the division by len below away from zero.
    if (len < 0.125f) return glm::vec2(0.f);
    // Rescaled so that the value grows from 0 at the edge of the dead zone instead of jumping: a
    // length of 0.525 gives 0.4 / 0.8 = 0.5, and 1.0 is capped at 1. Dividing v by len keeps the
    // direction.
    const float scaled = std::min(1.f, (len - 0.125f) / (0.925f - 0.125f));
    return v / len * scaled;
}

// Directions give a non-negative amount in x, so (-0.7, 0.2) reads 0.7 for "left", 0 for "right"
// and 0.2 for "up". "x" and "y" keep their sign, and an unknown part reads as rest.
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

const char* Arrow(std::string_view part) {
    if (part == "up") return "\u2191";
    if (part == "down") return "\u2193";
    if (part == "left") return "\u2190";
    if (part == "right") return "\u2192";
    return "";
}

struct PadNamed {
    std::string_view path;
    PadButton button;
    const char* name;
};
// PadControl, WasPressedThisFrame and DisplayName all look buttons up here, so a new entry serves
// reading, presses and naming alike; the array size has to grow with it.
constexpr std::array<PadNamed, 10> kPadButtons = {{
    {"buttonSouth", PadButton::South, "A"},
    {"buttonEast", PadButton::East, "B"},
    {"buttonWest", PadButton::West, "X"},
    {"buttonNorth", PadButton::North, "Y"},
    {"start", PadButton::Start, "Start"},
    {"select", PadButton::Back, "Back"},
    {"leftShoulder", PadButton::LeftShoulder, "LB"},
    {"rightShoulder", PadButton::RightShoulder, "RB"},
    {"leftStickPress", PadButton::LeftStick, "L3"},
    {"rightStickPress", PadButton::RightStick, "R3"},
}};

// A control's entry in a table of names.
template <class E, size_t N>
const E* Named(const std::array<E, N>& table, std::string_view path) {
    for (const E& e : table)
        if (e.path == path) return &e;
    return nullptr;
}

template <class T>
struct Entry {
    std::string_view path;
    T value;
};
constexpr std::array<Entry<PadButton>, 4> kDpad = {{{"up", PadButton::DpadUp},
                                                    {"down", PadButton::DpadDown},
                                                    {"left", PadButton::DpadLeft},
                                                    {"right", PadButton::DpadRight}}};
constexpr std::array<Entry<MouseButton>, 3> kMouseButtons = {
    {{"leftButton", MouseButton::Left},
     {"rightButton", MouseButton::Right},
     {"middleButton", MouseButton::Middle}}};

float Held(PadButton b) {
    return Input::GetPadButton(b) ? 1.f : 0.f;
}

glm::vec2 PadControl(std::string_view c) {
    const size_t slash = c.find('/');
    const std::string_view head = c.substr(0, slash);
    const std::string_view part = slash == std::string_view::npos ? "" : c.substr(slash + 1);
    if (head == "leftStick") return Part(Stick(PadAxis::LeftX, PadAxis::LeftY), part);
    if (head == "rightStick") return Part(Stick(PadAxis::RightX, PadAxis::RightY), part);
    // Opposite buttons cancel out: with left and right both down x is 0, and neither "dpad/left"
    // nor "dpad/right" reads as held.
    if (head == "dpad")
        return Part({Held(PadButton::DpadRight) - Held(PadButton::DpadLeft),
                     Held(PadButton::DpadUp) - Held(PadButton::DpadDown)},
                    part);
    if (head == "leftTrigger") return {Input::GetPadAxis(PadAxis::LeftTrigger), 0};
    if (head == "rightTrigger") return {Input::GetPadAxis(PadAxis::RightTrigger), 0};
    if (const PadNamed* b = Named(kPadButtons, c)) return {Held(b->button), 0};
    return glm::vec2(0.f);
}

glm::vec2 MouseControl(std::string_view c) {
    if (c == "position") return Input::mousePosition();
    if (c == "delta") return Input::mouseDelta();
    if (c == "scroll") return Input::mouseScrollDelta();
    if (c == "scroll/up") return {std::max(0.f, Input::mouseScrollDelta().y), 0};
    if (c == "scroll/down") return {std::max(0.f, -Input::mouseScrollDelta().y), 0};
    if (const auto* b = Named(kMouseButtons, c))
        return {Input::GetMouseButton(b->value) ? 1.f : 0.f, 0};
    return glm::vec2(0.f);
}

}  // namespace

glm::vec2 ReadVector(std::string_view path) {
    const Path p = Split(path);
    if (p.device == "Keyboard") {
        const Keys k = KeysOf(p.control);
        return {(k.a && Input::GetKey(k.a)) || (k.b && Input::GetKey(k.b)) ? 1.f : 0.f, 0};
    }
    if (p.device == "Gamepad") return PadControl(p.control);
    if (p.device == "Mouse") return MouseControl(p.control);
    return glm::vec2(0.f);
}

// The threshold applies after the dead zone, so a stick pushed straight up passes "leftStick/up"
// from a raw length of about 0.525.
bool IsPressed(std::string_view path) {
    return glm::length(ReadVector(path)) >= 0.5f;
}

// Sticks and triggers have no down event here and give false; a caller that needs one has to
// compare IsPressed between frames, as UiInputModule does.
bool WasPressedThisFrame(std::string_view path) {
    const Path p = Split(path);
    if (p.device == "Keyboard") {
        const Keys k = KeysOf(p.control);
        return (k.a && Input::GetKeyDown(k.a)) || (k.b && Input::GetKeyDown(k.b));
    }
    if (p.device == "Gamepad") {
        if (p.control.starts_with("dpad/"))
            if (const auto* d = Named(kDpad, p.control.substr(5)))
                return Input::GetPadButtonDown(d->value);
        const PadNamed* named = Named(kPadButtons, p.control);
        return named && Input::GetPadButtonDown(named->button);
    }
    if (p.device == "Mouse") {
        if (const auto* b = Named(kMouseButtons, p.control))
            return Input::GetMouseButtonDown(b->value);
        if (p.control.starts_with("scroll/")) return IsPressed(path);
    }
    return false;
}

std::string DisplayName(std::string_view path) {
    const Path p = Split(path);
    if (p.device == "Keyboard") return KeysOf(p.control).name;
    if (p.device == "Gamepad") {
        const size_t slash = p.control.find('/');
        const std::string_view head = p.control.substr(0, slash);
        const std::string_view part =
            slash == std::string_view::npos ? "" : p.control.substr(slash + 1);
        // The direction is dropped for sticks, so "leftStick/up" is also "Left stick"; only the
        // d-pad adds an arrow.
        if (head == "leftStick") return "Left stick";
        if (head == "rightStick") return "Right stick";
        if (head == "dpad") return part.empty() ? "D-pad" : std::string("D-pad ") + Arrow(part);
        if (head == "leftTrigger") return "LT";
        if (head == "rightTrigger") return "RT";
        if (const PadNamed* b = Named(kPadButtons, p.control)) return b->name;
        return {};
    }
    if (p.device == "Mouse") {
        if (p.control == "leftButton") return "Left button";
        if (p.control == "rightButton") return "Right button";
        if (p.control == "middleButton") return "Middle button";
        if (p.control == "scroll") return "Wheel";
        if (p.control == "scroll/up") return "Wheel up";
        if (p.control == "scroll/down") return "Wheel down";
        if (p.control == "delta") return "Move the mouse";
    }
    return {};
}

std::string CompositeDisplayName(std::span<const std::string> partNames,
                                 std::span<const std::string> partPaths) {
    // One stick or one d-pad: say so once.
    std::string shared;
    bool same = !partPaths.empty();
    for (const std::string& path : partPaths) {
        std::string_view whole = path;
        const size_t last = whole.rfind('/');
        // Cuts the last segment: "<Gamepad>/leftStick/up" becomes "<Gamepad>/leftStick".
        // "<Gamepad>/buttonSouth" becomes "<Gamepad>", which fails the prefix test with its slash,
        // so four face buttons are listed one by one.
        const std::string head(last == std::string_view::npos ? whole : whole.substr(0, last));
        if (shared.empty()) shared = head;
        same = same && head == shared && head.starts_with("<Gamepad>/");
    }
    if (same) return DisplayName(shared);
    std::string out;
    // The outer loop sets the order whatever the order of the parts; parts with other names are
    // skipped.
    for (const char* dir : {"up", "left", "down", "right"})
        for (size_t i = 0; i < partNames.size() && i < partPaths.size(); ++i)
            if (partNames[i] == dir) {
                if (!out.empty()) out += ' ';
                out += DisplayName(partPaths[i]);
            }
    return out;
}

std::vector<std::string> BindingNames(const InputAction& action, std::string_view device) {
    std::vector<std::string> out;
    const InputActionMap* map = action.actionMap();
    if (!map) return out;
    const auto& all = map->bindings();
    auto add = [&](std::string name) {
        // Two controls can share a name: Enter and the numpad's Enter are listed once.
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(std::move(name));
    };
    for (int index : action.bindingIndices()) {
        const InputBinding& b = all[size_t(index)];
        if (b.isPartOfComposite) continue;
        if (!b.isComposite) {
            if (Split(b.path).device == device) add(DisplayName(b.path));
            continue;
        }
        std::vector<std::string> names, paths;
        // A composite's parts follow it directly in the map's list, so the run ends at the first
        // binding that is not a part. Parts on other devices are passed over without ending it.
        for (size_t p = size_t(index) + 1; p < all.size() && all[p].isPartOfComposite; ++p)
            if (Split(all[p].path).device == device) {
                names.push_back(all[p].name);
                paths.push_back(all[p].path);
            }
        if (!paths.empty()) add(CompositeDisplayName(names, paths));
    }
    return out;
}

}  // namespace platform::InputControl
