/*
 * Keeps enabled canvases in the component registry and converts between screen pixels and canvas
 * units. size and safeArea both divide by scaleFactor, so they agree for a given Screen size.
 */
#include "platform/canvas/canvas.h"

#include <cmath>

#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/render/component_registry.h"
#include "platform/render/screen.h"

namespace platform {

Canvas::Canvas() = default;
Canvas::Canvas(const Canvas& other) = default;
Canvas::~Canvas() {
    ComponentRegistry<Canvas>::Remove(this);
}

void Canvas::OnEnable() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    ComponentRegistry<Canvas>::Add(this);
}
void Canvas::OnDisable() {
    ComponentRegistry<Canvas>::Remove(this);
}

float Canvas::scaleFactor() const {
    // A zero or negative constantScale falls back to 1, because size and safeArea divide by the
    // result.
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0.f ? constantScale : 1.f;
    const float w = float(Screen::width()) / std::max(referenceResolution.x, 1.f);
    const float h = float(Screen::height()) / std::max(referenceResolution.y, 1.f);
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blends in log space, so opposite ratios cancel: w = 2, h = 0.5 and m = 0.5 give 2^(0.5 -
    // 0.5) = 1, where a plain average would give 1.25.
    return std::exp2(std::log2(w) * (1.f - m) + std::log2(h) * m);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(float(Screen::width()), float(Screen::height())) / scaleFactor();
}

UiRect Canvas::safeArea() const {
    const ScreenInsets in = Screen::safeInsets();
    const float s = scaleFactor();
    const glm::vec2 full = size();
    return {in.left / s, in.bottom / s, std::max(0.f, full.x - (in.left + in.right) / s),
            std::max(0.f, full.y - (in.bottom + in.top) / s)};
}

}  // namespace platform
