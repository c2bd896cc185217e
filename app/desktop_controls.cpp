#include "app/desktop_controls.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "ui/ui_panel.h"

namespace app {
namespace {

using platform::Input;
using platform::PadAxis;
using platform::PadButton;
using platform::PlatformEvent;
namespace Key = platform::KeyCode;

constexpr float kPadDeadZone = 0.2f;
constexpr float kLookPixelsPerSecond = 900.f;

void Push(PlatformEvent::Kind kind, int64_t id, glm::vec2 at) {
    platform::PlatformEvents::Push({kind, id, at.x, at.y});
}

// Screen point (bottom-left origin) to window pixels (top-left).
glm::vec2 ToWindow(glm::vec2 screen) {
    return {screen.x, float(platform::Screen::height()) - screen.y};
}

float Axis(PadAxis a) {
    const float v = Input::GetPadAxis(a);
    return std::fabs(v) < kPadDeadZone ? 0.f : v;
}

bool Key2(int64_t a, int64_t b) {
    return Input::GetKey(a) || Input::GetKey(b);
}

// Centre and half-width of a UI element on screen (the root canvas sits on the screen, so
// world positions are screen pixels).
bool ScreenRect(const platform::GameObject* go, glm::vec2& centre, float& half) {
    auto* rt = go ? go->GetComponent<platform::RectTransform>() : nullptr;
    if (!rt || !go->activeInHierarchy()) return false;
    glm::vec3 c[4];
    rt->GetWorldCorners(c);
    centre = glm::vec2(c[0] + c[2]) * 0.5f;
    half = std::fabs(c[2].x - c[0].x) * 0.5f;
    return true;
}

// True when a finger at `screen` would land on `button` (or inside it): a key press stands for a
// finger on the control, so it must not go to whatever screen or ad covers that spot instead.
bool OnTop(const platform::GameObject* button, glm::vec2 screen) {
    platform::CanvasSystem* canvas = platform::CanvasSystem::Current();
    if (!canvas) return true;
    const platform::GameObject* top = canvas->RaycastTop(screen);
    return top && top->transform()->IsChildOf(button->transform());
}

// True when a finger at `screen` (the look drag's start) would reach the look area: the area is
// switched on and no control or screen lies over the spot.
bool LookFree(glm::vec2 screen) {
    const platform::GameObject* area = platform::GameObject::Find("JoystickLook");
    if (!area || !area->activeInHierarchy()) return false;
    platform::CanvasSystem* canvas = platform::CanvasSystem::Current();
    return !canvas || canvas->RaycastTop(screen) == nullptr;
}

// The HUD's control called `name` (the menus reuse some names, so the search stays inside the
// in-game screen).
platform::GameObject* FindHud(const platform::Transform* t, std::string_view name) {
    for (const platform::Transform* c : t->children()) {
        if (c->gameObject()->name() == name) return c->gameObject();
        if (platform::GameObject* g = FindHud(c, name)) return g;
    }
    return nullptr;
}
platform::GameObject* FindHud(std::string_view name) {
    platform::GameObject* hud = platform::GameObject::Find("IngameMainPanel");
    return hud ? FindHud(hud->transform(), name) : nullptr;
}

// The pause screen's resume button while that screen is up: the HUD's pause button is then
// under the pause screen's dimmer, so the pause key resumes through this one instead.
platform::GameObject* FindResume() {
    platform::GameObject* pause = platform::GameObject::Find("PausePanel");
    auto* panel = pause ? pause->GetComponent<Korvex::UI::UIPanel>() : nullptr;
    return panel && panel->isVisible ? FindHud(pause->transform(), "ResumeBtn") : nullptr;
}

}  // namespace

DesktopControls::DesktopControls(platform::Engine& engine, const platform::Window* window)
    : engine_(engine), window_(window) {
    engine_.AddSystem(this);
}

DesktopControls::~DesktopControls() {
    engine_.RemoveSystem(this);
}

void DesktopControls::PollEvents() {
    UpdateMove();
    UpdateLook();
    UpdateButtons();
}

void DesktopControls::Hold(Held& f, int64_t id, bool want, glm::vec2 start, glm::vec2 to) {
    if (want && !f.down) {
        Push(PlatformEvent::Kind::FingerDown, id, start);
        f = {true, start};
    }
    if (want && to != f.at) {
        Push(PlatformEvent::Kind::FingerMove, id, to);
        f.at = to;
    }
    if (!want && f.down) {
        Push(PlatformEvent::Kind::FingerUp, id, f.at);
        f.down = false;
    }
}

void DesktopControls::UpdateMove() {
    glm::vec2 axes{float(Input::GetKey(Key::D)) - float(Input::GetKey(Key::A)),
                   float(Input::GetKey(Key::W)) - float(Input::GetKey(Key::S))};
    const glm::vec2 pad{Axis(PadAxis::LeftX), -Axis(PadAxis::LeftY)};  // the pad's y is down
    if (pad != glm::vec2(0.f)) axes = pad;
    if (glm::length(axes) > 1.f) axes = glm::normalize(axes);
    platform::OnScreenJoystick* stick = platform::OnScreenJoystick::Find("Move");
    glm::vec2 centre{0.f};
    float half = 0.f;
    const bool shown = stick && stick->IsVisible() && ScreenRect(stick->gameObject(), centre, half);
    const bool want = shown && axes != glm::vec2(0.f);
    float radius = half;
    if (shown) {
        // The stick's radius in screen pixels: its canvas units scaled like its rectangle.
        auto* rt = stick->gameObject()->GetComponent<platform::RectTransform>();
        const float units = rt->rect().width * 0.5f;
        radius = units > 0.f ? stick->radius * half / units : stick->radius;
    }
    Hold(move_, kMoveFinger, want, ToWindow(centre), ToWindow(centre + axes * radius));
}

void DesktopControls::UpdateLook() {
    glm::vec2 dir{float(Input::GetKey(Key::RightArrow)) - float(Input::GetKey(Key::LeftArrow)),
                  float(Input::GetKey(Key::UpArrow)) - float(Input::GetKey(Key::DownArrow))};
    const glm::vec2 pad{Axis(PadAxis::RightX), -Axis(PadAxis::RightY)};
    if (pad != glm::vec2(0.f)) dir = pad;
    const glm::vec2 startScreen{platform::Screen::width() * 0.75f,
                                platform::Screen::height() * 0.62f};
    const glm::vec2 start = ToWindow(startScreen);
    // This frame's drag: the mouse's own movement while the right button is held, else the
    // keys' or the stick's. Window y grows downwards, so looking up drags upwards.
    glm::vec2 delta{0.f};
    bool want = false;
    if (window_ && window_->rightMouseHeld()) {
        const glm::vec2 mouse{window_->mouseX(), window_->mouseY()};
        if (!rightHeld_) rightLast_ = mouse;
        rightHeld_ = true;
        delta = mouse - rightLast_;
        rightLast_ = mouse;
        want = true;
    } else {
        rightHeld_ = false;
        want = dir != glm::vec2(0.f);
        delta = glm::vec2(dir.x, -dir.y) * (kLookPixelsPerSecond / 60.f);
    }
    // A finger resting on the fire button is the look finger on a phone (it went down first on
    // the right half), so while fire is held the drag moves that finger.
    if (fire_.down && !look_.down) {
        if (delta != glm::vec2(0.f)) {
            fire_.at += delta;
            Push(PlatformEvent::Kind::FingerMove, kFireFinger, fire_.at);
        }
        return;
    }
    if (want && !look_.down && !LookFree(startScreen)) want = false;
    Hold(look_, kLookFinger, want, start, (look_.down ? look_.at : start) + delta);
}

bool DesktopControls::Tap(std::string_view name) {
    glm::vec2 centre{0.f};
    float half = 0.f;
    platform::GameObject* button = name == "PauseBtn" ? FindResume() : nullptr;
    if (!button) button = FindHud(name);
    if (tapRelease_ >= 0 || !ScreenRect(button, centre, half) || !OnTop(button, centre))
        return false;
    tapAt_ = ToWindow(centre);
    Push(PlatformEvent::Kind::FingerDown, kTapFinger, tapAt_);
    tapRelease_ = 2;
    return true;
}

void DesktopControls::UpdateButtons() {
    if (tapRelease_ > 0 && --tapRelease_ == 0) {
        Push(PlatformEvent::Kind::FingerUp, kTapFinger, tapAt_);
        tapRelease_ = -1;
    }
    // Fire is held like a finger resting on the button.
    glm::vec2 centre{0.f};
    float half = 0.f;
    platform::GameObject* fireBtn = FindHud("FireBtn");
    const bool fireShown =
        ScreenRect(fireBtn, centre, half) && (fire_.down || OnTop(fireBtn, centre));
    const bool fire = Key2(Key::F, Key::LeftControl) || Input::GetKey(Key::RightControl) ||
                      Input::GetPadAxis(PadAxis::RightTrigger) > 0.5f;
    Hold(fire_, kFireFinger, fire && fireShown, ToWindow(centre),
         fire_.down ? fire_.at : ToWindow(centre));

    struct Binding {
        int64_t key, key2;
        PadButton pad;
        const char* button;
    };
    static constexpr Binding kTaps[] = {
        {Key::Space, Key::Space, PadButton::South, "JumpBtn"},
        {Key::R, Key::R, PadButton::West, "ReloadBtn"},
        {Key::E, Key::Q, PadButton::LeftShoulder, "AimBtn"},
        {Key::Escape, Key::P, PadButton::Start, "PauseBtn"},
        {Key::Alpha0 + 1, Key::Alpha0 + 1, PadButton::DpadUp, "MainGunBtn"},
        {Key::Alpha0 + 2, Key::Alpha0 + 2, PadButton::DpadRight, "SubGunBtn"},
        {Key::Alpha0 + 3, Key::Alpha0 + 3, PadButton::DpadDown, "KnifeBtn"},
        {Key::Alpha0 + 4, Key::Alpha0 + 4, PadButton::DpadLeft, "GrenadeBtn"},
    };
    for (const Binding& b : kTaps)
        if (Input::GetKeyDown(b.key) || Input::GetKeyDown(b.key2) ||
            Input::GetPadButtonDown(b.pad)) {
            Tap(b.button);
            break;
        }
}

}  // namespace app
