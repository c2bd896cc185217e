#pragma once
#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

// Where a finger is in its life, as of the current frame.
enum class TouchPhase : uint8_t {
    Began,       // went down this frame
    Moved,       // moved this frame
    Stationary,  // down, did not move this frame
    Ended,       // lifted this frame (gone next frame)
    Canceled,    // taken away by the system this frame (gone next frame)
};

// One finger as of the current frame (lives for the frame). Positions are screen pixels with
// the origin bottom-left and y up, like the canvas and the camera's screen points: the window's
// top-left events are flipped on the way in, so dragging upwards gives a positive delta y.
struct Touch {
    int fingerId = 0;  // the mouse is finger 0
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};  // movement since the last frame
    glm::vec2 startPosition{0.f};  // where it went down
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;  // real seconds since the last frame
    float age = 0;        // real seconds since it went down
};

// Which half of the screen a finger's x lies in, for split-screen controls (move on the left,
// look on the right). The dividing line is the integer half of the width, and a finger exactly
// on it belongs to neither half.
enum class ScreenHalf : uint8_t { None, Left, Right };
inline ScreenHalf ScreenHalfOf(float x, int screenWidth) {
    const float half = float(screenWidth / 2);
    return x < half ? ScreenHalf::Left : (x > half ? ScreenHalf::Right : ScreenHalf::None);
}

}  // namespace platform
