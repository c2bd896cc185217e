/*
 * Shifts a content rect inside a view rect by changing its anchored position. Drags, wheel steps,
 * Reveal and the glide all go through MoveContent, which limits the shift with Bounds;
 * SetNormalizedPosition works out its own shift from the same measurements. Drags build up
 * velocity_, and LateUpdate spends it once no drag is on.
 */
#include "platform/canvas/scroll_rect.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace platform {

namespace {
// The rect the content scrolls in: the viewport, or the scroll view's own rect.
RectTransform* ViewOf(const ScrollRect& s) {
    return s.viewport ? s.viewport.Get() : s.GetComponent<RectTransform>();
}

// The content's span (lo to hi) and the view's rect, both in the view's space (the content is
// the view's child); false without a content or a view.
bool Measure(const ScrollRect& s, glm::vec2& lo, glm::vec2& hi, UiRect& view) {
    RectTransform* content = s.content.Get();
    RectTransform* v = ViewOf(s);
    if (!content || !v) return false;
    // localPosition is read from the transform below, so the rect's layout is written there first.
    content->ApplyToTransform();
    const UiRect r = content->rect();
    const glm::vec2 p(content->transform()->localPosition());
    lo = p + r.min();
    hi = p + r.max();
    view = v->rect();
    return true;
}
}  // namespace

// The results are shifts from where the content is now, not positions. With a view from 0 to 100
// and content from -50 to 150, the range is -50 to 50. Both stay zero when there is nothing to
// measure.
void ScrollRect::Bounds(glm::vec2& minShift, glm::vec2& maxShift) const {
    minShift = maxShift = glm::vec2(0.f);
    glm::vec2 lo, hi;
    UiRect vr;
    if (!Measure(*this, lo, hi, vr)) return;
    for (int axis = 0; axis < 2; ++axis) {
        const float cs = hi[axis] - lo[axis], vs = axis == 0 ? vr.width : vr.height;
        const float vlo = vr.min()[axis], vhi = vr.max()[axis];
        if (cs >= vs) {
            minShift[axis] = vhi - hi[axis];
            maxShift[axis] = vlo - lo[axis];
        } else {
            // Shorter than the viewport: pinned to the left or the top.
            minShift[axis] = maxShift[axis] = axis == 0 ? vlo - lo[axis] : vhi - hi[axis];
        }
    }
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) delta.x = 0.f;
    if (!vertical) delta.y = 0.f;
    glm::vec2 lo, hi;
    Bounds(lo, hi);
    // A zero delta can still move the content: if it lies out of range, say after a resize, the
    // clamp brings it back, even on an axis that is switched off.
    const glm::vec2 clamped = glm::clamp(delta, lo, hi);
    // Only the axis that hit its limit loses its speed; the other glides on.
    for (int axis = 0; axis < 2; ++axis)
        if (clamped[axis] != delta[axis]) velocity_[axis] = 0.f;
    c->SetAnchoredPosition(c->anchoredPosition() + clamped);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 lo, hi;
    UiRect vr;
    if (!Measure(*this, lo, hi, vr)) return glm::vec2(0.f);
    glm::vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (hi[axis] - lo[axis]) - (axis == 0 ? vr.width : vr.height);
        // Content that fits reports left and top, matching where Bounds pins it. Otherwise content
        // from -50 to 150 in a view from 0 to 100 hides 100 and gives 50 / 100 = 0.5.
        out[axis] = hidden <= 0.f ? (axis == 0 ? 0.f : 1.f)
                                  : std::clamp((vr.min()[axis] - lo[axis]) / hidden, 0.f, 1.f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    glm::vec2 lo, hi;
    UiRect vr;
    if (!Measure(*this, lo, hi, vr)) return;
    RectTransform* c = content.Get();
    glm::vec2 delta(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (hi[axis] - lo[axis]) - (axis == 0 ? vr.width : vr.height);
        if (hidden <= 0.f) continue;
        // Where the content's low edge has to be: with 100 hidden and the view starting at 0, p =
        // 0.25 puts it at -25.
        const float target = vr.min()[axis] - std::clamp(p[axis], 0.f, 1.f) * hidden;
        delta[axis] = target - lo[axis];
    }
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::Scroll(float steps) {
    // Scrolling up means moving the content down, hence the minus.
    MoveContent({0.f, -steps * scrollSensitivity});
}

namespace {
// Screen pixels to the viewport's units.
glm::vec2 ToLocalDelta(const RectTransform* v, glm::vec2 d) {
    if (!v) return d;
    const glm::mat4 inv = glm::inverse(v->canvasMatrix);
    // With w = 0 the matrix's translation drops out, as it must for a distance.
    return glm::vec2(inv * glm::vec4(d, 0.f, 0.f));
}
}  // namespace

void ScrollRect::Reveal(const RectTransform* child) {
    const RectTransform* v = ViewOf(*this);
    if (!child || !v) return;
    const UiRect cb = child->ScreenBounds(), vb = v->ScreenBounds();
    const glm::vec2 clo = cb.min(), chi = cb.max(), vlo = vb.min(), vhi = vb.max();
    // Screen pixels the content has to move; a child larger than the view shows its top-left.
    glm::vec2 d(0.f);
    if (chi.x > vhi.x) d.x = vhi.x - chi.x;
    // Tested after the right edge so that the left one wins: in a view from 0 to 100, a child from
    // -20 to 130 first gets -30, then 20, which puts its left edge at 0. The y axis does the same
    // in favour of the top.
    if (clo.x + d.x < vlo.x) d.x = vlo.x - clo.x;
    if (clo.y < vlo.y) d.y = vlo.y - clo.y;
    if (chi.y + d.y > vhi.y) d.y = vhi.y - chi.y;
    // A glide still running would carry the child away again.
    velocity_ = glm::vec2(0.f);
    MoveContent(ToLocalDelta(v, d));
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    const RectTransform* v = ViewOf(*this);
    const glm::vec2 d = ToLocalDelta(v, e.delta);
    MoveContent(d);
    const float dt = Time::unscaledDeltaTime();
    // Averaging with the previous speed evens out jerky moves: from rest, 10 units in 0.02 s is
    // 500 per second and stores 250. A zero dt is skipped because of the division.
    if (dt > 0.f) velocity_ = glm::mix(velocity_, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia) return;
    const float dt = Time::unscaledDeltaTime();
    // The decay below only approaches zero, so under one unit per second the glide is ended here.
    if (glm::length(velocity_) < 1.f) {
        velocity_ = glm::vec2(0.f);
        return;
    }
    MoveContent(velocity_ * dt);
    // The power of dt makes the decay independent of the frame rate: two half-second frames slow
    // it as much as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace platform
