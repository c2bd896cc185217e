#include "app/desktop_controls.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/player/desktop_bindings.h"
#include "game/player/movement_actions.h"
#include "game/screens/ingame_main_panel.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_action.h"
#include "platform/input/input_control.h"
#include "platform/input/on_screen_joystick.h"
#include "platform/render/key_code.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "ui/ui_panel.h"

namespace app {
namespace {

using game::DesktopCommand;
using platform::Input;
using platform::MouseButton;
using platform::PlatformEvent;

constexpr float kLookPixelsPerSecond = 900.f;
// The weapon bar's buttons, in the order of its slots and of the keys 1-4.
constexpr std::string_view kWeaponButtons[] = {"MainGunBtn", "SubGunBtn", "KnifeBtn", "GrenadeBtn"};

void Push(PlatformEvent::Kind kind, int64_t id, glm::vec2 at) {
    platform::PlatformEvents::Push({kind, id, at.x, at.y, true});
}

// Screen point (bottom-left origin) to window pixels (top-left).
glm::vec2 ToWindow(glm::vec2 screen) {
    return {screen.x, float(platform::Screen::height()) - screen.y};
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

// Nothing of the canvases lies over `screen`.
bool Uncovered(glm::vec2 screen) {
    platform::CanvasSystem* canvas = platform::CanvasSystem::Current();
    return !canvas || canvas->RaycastTop(screen) == nullptr;
}

// True when a finger at `screen` (the look drag's start) would reach the look area: the area is
// switched on and no control or screen lies over the spot.
bool LookFree(glm::vec2 screen) {
    const platform::GameObject* area = platform::GameObject::Find("JoystickLook");
    return area && area->activeInHierarchy() && Uncovered(screen);
}

// A mission is being played and its screen is the one on top: the session is in game, the look
// area is on, and nothing lies over the view's centre (every other screen and an ad do).
bool InPlay() {
    const game::GameController* gc = game::GameController::Instance();
    if (!gc || gc->GetGameState() != game::GameState::InGame) return false;
    return LookFree({platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f});
}

// The HUD's control called `name` (the menus reuse some names, so the search stays inside the
// in-game screen).
platform::GameObject* FindIn(const platform::Transform* t, std::string_view name) {
    for (const platform::Transform* c : t->children()) {
        if (c->gameObject()->name() == name) return c->gameObject();
        if (platform::GameObject* g = FindIn(c, name)) return g;
    }
    return nullptr;
}
platform::GameObject* FindHud(std::string_view name) {
    platform::GameObject* hud = platform::GameObject::Find("IngameMainPanel");
    return hud ? FindIn(hud->transform(), name) : nullptr;
}

// The pause screen's resume button while that screen is up: the HUD's pause button is then
// under the pause screen's dimmer, so the pause key resumes through this one instead.
platform::GameObject* FindResume() {
    platform::GameObject* pause = platform::GameObject::Find("PausePanel");
    auto* panel = pause ? pause->GetComponent<Korvex::UI::UIPanel>() : nullptr;
    return panel && panel->isVisible ? FindIn(pause->transform(), "ResumeBtn") : nullptr;
}

// The session's action map (null outside the gameplay scene).
game::MovementActions* Actions() {
    game::GameController* gc = game::GameController::Instance();
    return gc ? gc->movementActions.get() : nullptr;
}

glm::vec2 ActionVector(platform::InputAction* game::MovementActions::GameplayActions::*action) {
    game::MovementActions* a = Actions();
    platform::InputAction* act = a ? a->Gameplay().*action : nullptr;
    return act && act->enabled() ? act->ReadValue<glm::vec2>() : glm::vec2(0.f);
}

int GrenadesLeft() {
    game::GameManager* gm = game::GameManager::Instance();
    return gm && gm->PlayerProfile() ? gm->PlayerProfile()->GrenadeCount : 0;
}

// The weapon bar's slot of the weapon in hand (its mark), -1 when none shows.
int SlotInHand() {
    platform::GameObject* go = platform::GameObject::Find("IngameMainPanel");
    auto* hud = go ? go->GetComponent<game::IngameMainPanel>() : nullptr;
    if (!hud) return -1;
    for (size_t i = 0; i < hud->weaponMarks.size(); ++i)
        if (hud->weaponMarks[i] && hud->weaponMarks[i]->activeSelf()) return int(i);
    return -1;
}

}  // namespace

DesktopControls::DesktopControls(platform::Engine& engine, platform::Window* window)
    : engine_(engine), window_(window) {
    engine_.AddSystem(this);
}

DesktopControls::~DesktopControls() {
    if (window_) window_->SetMouseCaptured(false);
    engine_.RemoveSystem(this);
}

void DesktopControls::PollEvents() {
    UpdateCapture();
    UpdateMove();
    UpdateLook();
    UpdateFire();
    UpdateTaps();
    UpdateWeapons();
}

void DesktopControls::UpdateCapture() {
    const bool playing = InPlay();
    wasPlaying_ = playing_;
    playing_ = playing;
    if (!Input::hasFocus()) released_ = true;
    // A click on the view (not on one of the mission's buttons) takes the mouse again.
    if (released_ && playing && Input::hasFocus() && Input::GetMouseButtonDown(MouseButton::Left) &&
        Uncovered(Input::mousePosition()))
        released_ = false;
    const bool want = playing && !released_ && Input::hasFocus();
    if (MouseHeld() && Input::GetMouseButtonDown(MouseButton::Left)) leftFires_ = true;
    if (!Input::GetMouseButton(MouseButton::Left) || !want) leftFires_ = false;
    if (want == captured_) return;
    captured_ = want;
    if (window_) window_->SetMouseCaptured(captured_);
}

bool DesktopControls::MouseHeld() const {
    return captured_ && (!window_ || window_->IsMouseCaptured());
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
    glm::vec2 axes = ActionVector(&game::MovementActions::GameplayActions::Movement);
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
    const glm::vec2 dir = ActionVector(&game::MovementActions::GameplayActions::Camera);
    const glm::vec2 startScreen{platform::Screen::width() * 0.75f,
                                platform::Screen::height() * 0.62f};
    const glm::vec2 start = ToWindow(startScreen);
    // This frame's drag: the free mouse's own movement while the right button is held, else the
    // keys' or the stick's. Window y grows downwards, so looking up drags upwards.
    glm::vec2 delta{0.f};
    bool want = false;
    if (!MouseHeld() && Input::GetMouseButton(MouseButton::Right)) {
        const glm::vec2 mouse = ToWindow(Input::mousePosition());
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

void DesktopControls::UpdateFire() {
    // Fire is held like a finger resting on the button.
    glm::vec2 centre{0.f};
    float half = 0.f;
    platform::GameObject* fireBtn = FindHud("FireBtn");
    const bool fireShown =
        ScreenRect(fireBtn, centre, half) && (fire_.down || OnTop(fireBtn, centre));
    game::MovementActions* actions = Actions();
    platform::InputAction* attack = actions ? actions->Gameplay().Attack : nullptr;
    // The captured mouse's left button fires; the free one is a finger on the screen.
    bool fire = (attack && attack->enabled() && attack->ReadValue<bool>()) || leftFires_;
    for (std::string_view path : game::DesktopBindingOf(DesktopCommand::Fire).controls)
        if (!path.starts_with("<Mouse>") && platform::InputControl::IsPressed(path)) fire = true;
    if (grenadeStage_ > 0) fire = grenadeStage_ == 2;
    Hold(fire_, kFireFinger, fire && fireShown, ToWindow(centre),
         fire_.down ? fire_.at : ToWindow(centre));
}

bool DesktopControls::Tap(std::string_view name) {
    glm::vec2 centre{0.f};
    float half = 0.f;
    platform::GameObject* button = FindHud(name);
    if (tapRelease_ >= 0 || !ScreenRect(button, centre, half) || !OnTop(button, centre))
        return false;
    tapAt_ = ToWindow(centre);
    Push(PlatformEvent::Kind::FingerDown, kTapFinger, tapAt_);
    tapRelease_ = 2;
    return true;
}

void DesktopControls::UpdateTaps() {
    if (tapRelease_ > 0 && --tapRelease_ == 0) {
        Push(PlatformEvent::Kind::FingerUp, kTapFinger, tapAt_);
        tapRelease_ = -1;
    }
    using platform::InputControl::WasPressedThisFrame;
    // The pause keys resume from the pause screen, except Esc: that is the menus' way back,
    // which resumes there by itself.
    if (game::DesktopControlPressed(DesktopCommand::Pause)) {
        platform::GameObject* resume = FindResume();
        glm::vec2 centre{0.f};
        float half = 0.f;
        if (!resume) {
            if (wasPlaying_) Tap("PauseBtn");
        } else if (!WasPressedThisFrame("<Keyboard>/escape") && tapRelease_ < 0 &&
                   ScreenRect(resume, centre, half) && OnTop(resume, centre)) {
            tapAt_ = ToWindow(centre);
            Push(PlatformEvent::Kind::FingerDown, kTapFinger, tapAt_);
            tapRelease_ = 2;
        }
        return;
    }
    game::MovementActions* actions = Actions();
    platform::InputAction* jump = actions ? actions->Gameplay().Jump : nullptr;
    if (jump && jump->enabled() && jump->triggered()) {
        Tap("JumpBtn");
        return;
    }
    if (game::DesktopControlPressed(DesktopCommand::Reload)) {
        Tap("ReloadBtn");
        return;
    }
    // Aim: the right button only while captured (the free one drags the look).
    for (std::string_view path : game::DesktopBindingOf(DesktopCommand::Aim).controls)
        if ((MouseHeld() || !path.starts_with("<Mouse>")) && WasPressedThisFrame(path)) {
            Tap("AimBtn");
            return;
        }
}

void DesktopControls::UpdateWeapons() {
    if (grenadeStage_ > 0) {
        // Take the grenade, throw it as soon as it is in hand, then take up the weapon held
        // before once the throw is done; give up on a throw that does not come.
        ++grenadeFrames_;
        if (grenadeStage_ == 1 && SlotInHand() == 3) grenadeStage_ = 2;
        if (grenadeStage_ == 2 && GrenadesLeft() < grenadesBefore_) {
            grenadeStage_ = 3;
            grenadeFrames_ = 0;
        }
        if (grenadeStage_ == 3 && grenadeFrames_ > 20 &&
            (grenadeFrom_ < 0 || grenadeFrom_ == 3 || Tap(kWeaponButtons[size_t(grenadeFrom_)])))
            grenadeStage_ = 0;
        if (grenadeStage_ < 3 && grenadeFrames_ > 90) grenadeStage_ = 0;
        if (!InPlay()) grenadeStage_ = 0;
        return;
    }
    const auto& slots = game::DesktopBindingOf(DesktopCommand::Weapon).controls;
    for (size_t i = 0; i < slots.size() && i < std::size(kWeaponButtons); ++i)
        if (platform::InputControl::WasPressedThisFrame(slots[i])) {
            Tap(kWeaponButtons[i]);
            return;
        }
    if (game::DesktopControlPressed(DesktopCommand::Grenade) && GrenadesLeft() > 0 &&
        (SlotInHand() == 3 || Tap("GrenadeBtn"))) {
        grenadeFrom_ = SlotInHand();
        grenadeStage_ = 1;
        grenadeFrames_ = 0;
        grenadesBefore_ = GrenadesLeft();
        return;
    }
    const int step = game::DesktopControlPressed(DesktopCommand::NextWeapon)       ? 1
                     : game::DesktopControlPressed(DesktopCommand::PreviousWeapon) ? -1
                                                                                   : 0;
    const int inHand = SlotInHand();
    if (step == 0 || inHand < 0) return;
    // Round the bar, past the grenade slot while there is no grenade to take.
    const int count = int(std::size(kWeaponButtons));
    int next = inHand;
    do {
        next = (next + step + count) % count;
    } while (next == 3 && GrenadesLeft() == 0 && next != inHand);
    if (next != inHand) Tap(kWeaponButtons[size_t(next)]);
}

}  // namespace app
