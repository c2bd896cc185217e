#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Raw input of one frame, in window pixels (origin top-left). The window or the test driver
// fills it in step 1; the input layer reads it.
//
// The mouse is finger 0 while it is free (a move without a button held is its hover). While the
// window has captured it for mouse look it makes no finger: only MouseMotion (its relative
// movement) and its buttons. MouseButtonDown/Up come in both states.
struct PlatformEvent {
    enum class Kind : uint8_t {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        KeyDown,
        KeyUp,
        PadButtonDown,
        PadButtonUp,
        PadAxis,
        MouseWheel,
        MouseMotion,      // x, y: movement in window pixels (y down) of the captured mouse
        MouseButtonDown,  // id: MouseButton index
        MouseButtonUp,
        FocusGained,  // the window took the keyboard focus
        FocusLost,
    };
    Kind kind;
    int64_t id = 0;      // finger id, key code (SDL keycode), pad button, axis or mouse button
    float x = 0, y = 0;  // position (fingers), movement (mouse), axis value in -1..1, wheel steps
    // No hand on a pointer made it (a key standing in for a finger, the cursor put back after
    // mouse look): the UI does not take it for a pointer in use.
    bool synthetic = false;
};

class PlatformEvents {
  public:
    static void Push(const PlatformEvent& e);
    // This frame's events (cleared at the start of the next frame's step 1).
    static const std::vector<PlatformEvent>& Frame();
    // Called by the engine: this frame's queue becomes what was pushed since the last frame.
    static void BeginFrame();
};

}  // namespace platform
