/*
 * Keeps the display's state in file-level variables; the safe insets are worked out from them on
 * each call, so a new size or notch rule shows at the next read.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace platform {
namespace {
int g_width = 1280, g_height = 720;
float g_dpi = 0.f;
ScreenInsets g_reported;
Screen::NotchRule g_notch;
uint32_t g_revision = 0;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetSize(int width, int height) {
    // A zero or negative side keeps its current value, so SetSize(0, 0) changes nothing and leaves
    // the revision alone.
    const int w = width > 0 ? width : g_width, h = height > 0 ? height : g_height;
    if (w == g_width && h == g_height) return;
    g_width = w;
    g_height = h;
    ++g_revision;
}

float Screen::dpi() {
    return g_dpi;
}
void Screen::SetDpi(float dpi) {
    // Negative and NaN densities both become 0.
    const float d = dpi > 0.f ? dpi : 0.f;
    if (d == g_dpi) return;
    g_dpi = d;
    ++g_revision;
}

ScreenInsets Screen::reportedInsets() {
    return g_reported;
}
void Screen::SetReportedInsets(const ScreenInsets& insets) {
    if (insets == g_reported) return;
    g_reported = insets;
    ++g_revision;
}

Screen::NotchRule Screen::notchRule() {
    return g_notch;
}
void Screen::SetNotchRule(const NotchRule& rule) {
    g_notch = rule;
    // Counts even when the rule is unchanged, unlike the other setters.
    ++g_revision;
}

ScreenInsets Screen::safeInsets() {
    ScreenInsets in = g_reported;
    const float w = float(g_width), h = float(g_height);
    // Half a pixel of slack absorbs rounding: at height 1080 the default rule needs about 2340,
    // and each side then gets 86.4.
    const bool phoneShaped = w >= h * g_notch.minAspect - 0.5f;
    if (phoneShaped && in.left <= 0.f && in.right <= 0.f) {
        // Either side may hold the notch: the phone turns both ways in landscape.
        in.left = in.right = std::min(w, h) * g_notch.sideFraction;
    }
    return in;
}

uint32_t Screen::revision() {
    return g_revision;
}

}  // namespace platform
