#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/engine/callback_list.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/world.h"
#include "platform/input/touch.h"
#include "platform/render/key_code.h"

namespace platform {

class Engine;

// Fingers, keys and game pad of the frame, read from the raw platform events in step 1; the
// input action maps are updated right after. Made by whoever builds the engine (the app, a
// test); it registers itself and the static queries read the one alive (zeros when none).
class Input final : public EngineSystem {
  public:
    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    static Input* Current();

    // After the window, which pushes the raw events.
    int SystemOrder() const override { return 100; }
    void PollEvents() override;

    // Fingers down this frame or lifted this frame, in the order they went down.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static std::span<const Touch> touches();
    // Finger 0's last position (the mouse on desktop, hover included), screen pixels, origin
    // bottom-left.
    static glm::vec2 mousePosition();
    static glm::vec2 mouseScrollDelta();
    // The captured mouse's movement this frame, screen pixels with y up (moving the mouse away
    // from you gives a positive y); zero while the mouse is free.
    static glm::vec2 mouseDelta();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    // The window has the keyboard focus (true until it reports otherwise).
    static bool hasFocus();
    // Rumbles the connected game pads at `strength` (0..1) for `seconds`; false when there is
    // no pad to rumble.
    static bool Rumble(float strength, float seconds);

    // Held now / went down this frame / went up this frame (KeyCode values).
    static bool GetKey(int64_t key);
    static bool GetKeyDown(int64_t key);
    static bool GetKeyUp(int64_t key);
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);
    static bool GetPadButtonUp(PadButton button);
    // -1..1 for the sticks (y down, as the pad reports it), 0..1 for the triggers.
    static float GetPadAxis(PadAxis axis);

    // Finger notifications, delivered in step 1 for each finger in order: down on the frame
    // it went down, update every frame it is down (that first frame included), up on the frame
    // it lifted or was cancelled. The lists belong to the process, so subscribers may come
    // before the Input system is made; remove with the token Add returned.
    using FingerHandler = std::function<void(const Touch&)>;
    static CallbackList<const Touch&>& onFingerDown();
    static CallbackList<const Touch&>& onFingerUpdate();
    static CallbackList<const Touch&>& onFingerUp();

  private:
    void BeginFrame();
    void Apply(const struct PlatformEvent& e);
    Touch* FindActive(int fingerId);
    void Notify();

    Engine& engine_;
    SystemRegistration<Input> current_;
    struct Finger {
        Touch touch;
        bool endNextFrame = false;  // lifted on the frame it went down
        bool cancel = false;
    };
    std::vector<Finger> fingers_;
    std::vector<Touch> frameTouches_;
    glm::vec2 mouse_{0.f}, scroll_{0.f}, mouseDelta_{0.f};
    std::array<bool, size_t(MouseButton::Count)> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    bool focused_ = true;
    std::vector<int64_t> keysHeld_, keysDown_, keysUp_;
    std::array<bool, size_t(PadButton::Count)> padHeld_{}, padDown_{}, padUp_{};
    std::array<float, size_t(PadAxis::Count)> padAxes_{};
};

}  // namespace platform
