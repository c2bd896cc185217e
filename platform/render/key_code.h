#pragma once
#include <cstdint>

namespace platform {

// Keyboard keys as the window layer reports them (SDL keycodes: printable keys are their
// lower-case character, the rest carry bit 30).
namespace KeyCode {
constexpr int64_t Backspace = 8;
constexpr int64_t Tab = 9;
constexpr int64_t Return = 13;
constexpr int64_t KeypadEnter = 0x40000058;
constexpr int64_t Escape = 27;
constexpr int64_t Space = 32;
constexpr int64_t Alpha0 = '0';
constexpr int64_t A = 'a', B = 'b', C = 'c', D = 'd', E = 'e', F = 'f', G = 'g', H = 'h', I = 'i',
                  J = 'j', K = 'k', L = 'l', M = 'm', N = 'n', O = 'o', P = 'p', Q = 'q', R = 'r',
                  S = 's', T = 't', U = 'u', V = 'v', W = 'w', X = 'x', Y = 'y', Z = 'z';
constexpr int64_t F11 = 0x40000044;
constexpr int64_t RightArrow = 0x4000004F;
constexpr int64_t LeftArrow = 0x40000050;
constexpr int64_t DownArrow = 0x40000051;
constexpr int64_t UpArrow = 0x40000052;
constexpr int64_t LeftControl = 0x400000E0;
constexpr int64_t LeftShift = 0x400000E1;
constexpr int64_t LeftAlt = 0x400000E2;
constexpr int64_t RightControl = 0x400000E4;
constexpr int64_t RightShift = 0x400000E5;
constexpr int64_t RightAlt = 0x400000E6;
}  // namespace KeyCode

// Game pad buttons and axes as the window layer reports them (SDL game-controller indices).
enum class PadButton : uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
// Stick axes run -1..1 with y positive downwards; triggers 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Mouse buttons as the window layer reports them (SDL's order, counted from 0).
enum class MouseButton : uint8_t { Left, Middle, Right, Count };

}  // namespace platform
