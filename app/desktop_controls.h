#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>

#include "platform/engine/engine_system.h"

namespace platform {
class Engine;
class Window;
}  // namespace platform

namespace app {

// Desktop play. In a mission the mouse is captured (hidden, held in the window) and turns the
// view; the keyboard, the mouse's buttons and wheel and a game pad reach every control a finger
// reaches, as fingers of their own, so the game stays finger-driven. What each control does is
// the desktop bindings' table (game::DesktopBindings), with the "Gameplay" input map for moving,
// looking, jumping and firing: the move stick follows its Movement, a look finger its Camera, the
// fire button is held for Attack (and F, and the captured mouse's left button), and the other
// commands tap the HUD's buttons.
//
// The capture is released while any screen but the mission's is up (pause, the mission card,
// the results, the shop, an ad), when the window loses focus and on Esc (which pauses too); a
// click in the window during play takes it again. The free mouse is a finger as on a phone (its
// left button drags the look area, its right button drags the look from anywhere) and touches
// keep working throughout. Menus are the canvas's navigation (platform::UiInputModule).
class DesktopControls final : public platform::EngineSystem {
  public:
    // `window` (may be null: tests) is where the mouse is captured and full screen toggled.
    DesktopControls(platform::Engine& engine, platform::Window* window);
    ~DesktopControls() override;
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // After Input (100) and the menus' keys (110); the fingers it pushes arrive with the next
    // frame's events.
    int SystemOrder() const override { return 150; }
    void PollEvents() override;

    // The mouse is to be captured for mouse look now (what the window is asked for).
    bool mouseCaptured() const { return captured_; }

    // Finger ids of the synthetic fingers, far from SDL's touch ids and the mouse's 0.
    static constexpr int64_t kMoveFinger = 9001;
    static constexpr int64_t kLookFinger = 9002;
    static constexpr int64_t kFireFinger = 9003;
    static constexpr int64_t kTapFinger = 9004;

  private:
    // A held finger that follows a target point (window pixels, top-left origin).
    struct Held {
        bool down = false;
        glm::vec2 at{0.f};
    };
    void Hold(Held& f, int64_t id, bool want, glm::vec2 start, glm::vec2 to);
    // Taps the HUD's button called `name` when it is on screen and nothing covers it.
    bool Tap(std::string_view name);
    void UpdateCapture();
    // The window holds the mouse as asked: its buttons fire and aim rather than point. A
    // browser grants the hold only on a click, or not at all.
    bool MouseHeld() const;
    void UpdateMove();
    void UpdateLook();
    void UpdateFire();
    void UpdateTaps();
    void UpdateWeapons();

    platform::Engine& engine_;
    platform::Window* window_;
    bool captured_ = false;
    // The mission's screen was on top when the last frame began: the pause key pauses only
    // then, so that the Esc that resumes (the menus' way back) does not pause again.
    bool wasPlaying_ = false, playing_ = false;
    // Focus was lost: the capture waits for a click in the window.
    bool released_ = false;
    // The left button went down while the mouse was captured: it fires until it comes up (the
    // click that takes the capture does not).
    bool leftFires_ = false;
    bool rightHeld_ = false;
    glm::vec2 rightLast_{0.f};  // mouse position at the last frame the right button was held
    Held move_, look_, fire_;
    int64_t tapRelease_ = -1;  // frame countdown of the tap finger's release
    glm::vec2 tapAt_{0.f};
    // The grenade key's throw: 1 the grenade is being taken, 2 fire is held until it leaves the
    // hand, 3 the weapon held before comes back; frames spent, the count it started from and
    // that weapon's slot.
    int grenadeStage_ = 0, grenadeFrames_ = 0, grenadesBefore_ = 0, grenadeFrom_ = -1;
};

}  // namespace app
