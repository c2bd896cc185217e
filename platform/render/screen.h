#pragma once
#include <cstdint>

namespace platform {

// Distances in from the screen's four edges, pixels.
struct ScreenInsets {
    float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
    bool operator==(const ScreenInsets&) const = default;
};

// The drawing surface (process lifetime): the one place that holds the drawable size every
// canvas, camera and render target follows. The window writes it when it opens, is resized,
// goes full screen or moves to another display; headless runs keep the default 1280 × 720 so
// layout and raycasts still work. It also holds what the platform knows of the display: its
// pixel density and the edges covered by a camera notch or rounded corners.
class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);

    // Pixels per inch of the display, 0 when the platform reports none (then layouts use their
    // reference scale).
    static float dpi();
    static void SetDpi(float dpi);

    // Edges the platform reports as covered (a browser's safe-area insets), pixels.
    static ScreenInsets reportedInsets();
    static void SetReportedInsets(const ScreenInsets& insets);

    // The side inset kept free of a camera notch and rounded corners on phone-shaped screens,
    // used on both sides when the platform reports no side insets of its own.
    struct NotchRule {
        float minAspect = 19.5f / 9.f;  // width ÷ height from which a screen is phone-shaped
        float sideFraction = 0.08f;     // inset on each side, fraction of the short side
    };
    static NotchRule notchRule();
    static void SetNotchRule(const NotchRule& rule);

    // The insets interactive elements keep out of, pixels: the reported ones, with the notch
    // rule's side insets where the screen is phone-shaped and none were reported.
    static ScreenInsets safeInsets();

    // Grows by one whenever the size, density or insets change (layouts compare it).
    static uint32_t revision();
};

}  // namespace platform
