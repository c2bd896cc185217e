#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Raw input of one frame, in window pixels (origin top-left). The window or the test driver
// fills it in step 1; the input layer reads it.
struct PlatformEvent {
    enum class Kind : uint8_t { FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp,
                                PadButtonDown, PadButtonUp, PadAxis, MouseWheel };
    Kind kind;
    int64_t id = 0;   // finger id, key code (SDL keycode), pad button or axis index
    float x = 0, y = 0;  // position (fingers) or axis value in -1..1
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
