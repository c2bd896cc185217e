/*
 * Keeps a value within a range and shows it as a fill and a handle. Presses, drags and key steps
 * all end in SetValue, which clamps and notifies; LateUpdate then reads the value back into the
 * visuals, so silent changes show too.
 */
#include "platform/canvas/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace platform {

void Slider::SetValueWithoutNotify(float v) {
    // std::clamp needs its bounds in order, so min and max also allow a reversed range.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing on at an end notifies nobody.
    if (value_ != before && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    return span != 0.f ? std::clamp((value_ - minValue) / span, 0.f, 1.f) : 0.f;
}

bool Slider::Adjust(int direction) {
    if (!IsInteractable()) return false;
    // Steps land on the step grid, so a run of presses gives round values.
    const float steps = std::round((value_ - minValue) / step);
    // From 0.34 with step 0.1, right rounds to 3 steps and gives 0.4.
    SetValue(minValue + (steps + float(direction)) * step);
    return true;
}

void Slider::SetFromScreen(glm::vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const UiRect r = rt->rect();
    if (r.width <= 0.f) return;
    const float t = std::clamp((rt->ScreenToLocal(screen).x - r.x) / r.width, 0.f, 1.f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromScreen(e.position);
}

void Slider::LateUpdate() {
    const float t = normalizedValue();
    if (Image* f = fill.Get()) f->SetFillAmount(t);
    // The handle is a child of the track, anchored at the value.
    if (RectTransform* h = handle.Get()) {
        h->anchorMin = h->anchorMax = {t, 0.5f};
        h->SetAnchoredPosition({0.f, 0.f});
    }
}

}  // namespace platform
