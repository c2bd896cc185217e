#pragma once
// Reading rendered frames back in tests.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/renderer.h"

namespace frame_pixels {

// Draws one frame and returns it as RGBA rows, the bottom row first; `width` gets its width.
inline std::vector<uint8_t> DrawAndRead(platform::Renderer& renderer, int* width = nullptr) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    renderer.DrawFrame();
    renderer.ReadPixels(rgba, w, h);
    if (width) *width = w;
    return rgba;
}

// How many pixels of two equal-sized frames differ by more than `tolerance` in a colour channel.
inline int DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                           int tolerance) {
    int differ = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                ++differ;
                break;
            }
    return differ;
}

}  // namespace frame_pixels
