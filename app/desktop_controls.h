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

// Desktop play: keyboard and game pad reach every control a finger reaches, as fingers of
// their own, so the game stays finger-driven. W/A/S/D (or the left stick) drag the "Move"
// stick, the arrow keys (or the right stick) drag a look finger on the right half, F or Ctrl
// (or the right trigger) hold the fire button, and Space, R, E, Escape/P and 1-4 (pad: south,
// west, left trigger, start, shoulders and d-pad) tap jump, reload, aim, pause and the four
// weapon buttons. The mouse held on the right half is finger 0 and looks by itself; the right
// button held anywhere drags the look finger with the mouse.
class DesktopControls final : public platform::EngineSystem {
  public:
    // `window` (may be null) reports the right mouse button, which looks from anywhere.
    DesktopControls(platform::Engine& engine, const platform::Window* window);
    ~DesktopControls() override;
    DesktopControls(const DesktopControls&) = delete;
    DesktopControls& operator=(const DesktopControls&) = delete;

    // After Input (100), which has read this frame's keys; the fingers it pushes arrive with
    // the next frame's events.
    int SystemOrder() const override { return 150; }
    void PollEvents() override;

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
    // Taps the button object called `name` when it is on screen; false otherwise. While the
    // pause screen is up, "PauseBtn" taps its resume button.
    bool Tap(std::string_view name);
    void UpdateMove();
    void UpdateLook();
    void UpdateButtons();

    platform::Engine& engine_;
    const platform::Window* window_;
    bool rightHeld_ = false;
    glm::vec2 rightLast_{0.f};  // mouse position at the last frame the right button was held
    Held move_, look_, fire_;
    int64_t tapRelease_ = -1;  // frame countdown of the tap finger's release
    glm::vec2 tapAt_{0.f};
};

}  // namespace app
