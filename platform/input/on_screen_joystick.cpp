/*
 * Turns a finger's screen position into stick axes. Pointer events and the per-frame touches both
 * end in MoveTo, which sets axes_ and the handle, while fingerId_ says which pointer may steer and
 * Recenter clears all three. Enabled sticks sit in a list in the world's registry, which the
 * static Find, Horizontal and Vertical search by name.
 */
#include "platform/input/on_screen_joystick.h"

#include <algorithm>
#include <vector>

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace platform {
namespace {

// Active joysticks by slot and generation (not Ref<>, whose copies a clone would re-point).
struct LiveStick {
    uint32_t index, generation;
    OnScreenJoystick* Get() const {
        return static_cast<OnScreenJoystick*>(detail::ObjectTable::Lookup(index, generation));
    }
};
struct LiveSticks {
    std::vector<LiveStick> list;
};
std::vector<LiveStick>& Live() {
    return World::Get().Registry<LiveSticks>().list;
}

}  // namespace

void OnScreenJoystick::OnEnable() {
    Live().push_back({InstanceId(), Generation()});
}

void OnScreenJoystick::OnDisable() {
    // Also drops entries whose object is gone, since their lookup gives null.
    std::erase_if(Live(), [this](const LiveStick& s) { return s.Get() == this || !s.Get(); });
    Recenter();
}

OnScreenJoystick* OnScreenJoystick::Find(std::string_view name) {
    // With a shared name, the stick enabled first wins.
    for (const LiveStick& s : Live())
        if (OnScreenJoystick* j = s.Get(); j && j->isActiveAndEnabled() && j->joystickName == name)
            return j;
    return nullptr;
}

float OnScreenJoystick::Horizontal(std::string_view name) {
    const OnScreenJoystick* j = Find(name);
    return j ? j->horizontal() : 0.f;
}

float OnScreenJoystick::Vertical(std::string_view name) {
    const OnScreenJoystick* j = Find(name);
    return j ? j->vertical() : 0.f;
}

void OnScreenJoystick::Recenter() {
    fingerId_ = -1;
    axes_ = glm::vec2(0.f);
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(glm::vec2(0.f));
}

void OnScreenJoystick::Show() {
    visible_ = true;
    if (auto* g = GetComponent<CanvasGroup>()) {
        g->alpha = 1.f;
        g->interactable = g->blocksRaycasts = true;
    }
}

void OnScreenJoystick::Hide() {
    visible_ = false;
    // Lets the finger go, so that Update does not keep steering a hidden stick.
    Recenter();
    auto* g = GetComponent<CanvasGroup>();
    if (!g) g = gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.f;
    g->interactable = g->blocksRaycasts = false;
}

void OnScreenJoystick::MoveTo(glm::vec2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || radius <= 0.f) return;
    const glm::vec2 local = rt->ScreenToLocal(screen) - rt->rect().center();
    glm::vec2 v = local / radius;
    const float len = glm::length(v);
    // Only lengths over 1 are scaled back: with radius 100 an offset of (150, 0) gives (1, 0),
    // while (30, 40) stays (0.3, 0.4).
    if (len > 1.f) v /= len;
    // A hard cut without rescaling: with deadZone 0.2, a length of 0.19 reads 0 and 0.21 stays
    // 0.21.
    if (len < deadZone) v = glm::vec2(0.f);
    axes_ = v;
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(v * radius);
}

void OnScreenJoystick::OnPointerDown(const PointerEventData& e) {
    if (!visible_ || fingerId_ >= 0) return;  // a second finger does not take it over
    fingerId_ = e.pointerId;
    MoveTo(e.position);
}

void OnScreenJoystick::OnDrag(const PointerEventData& e) {
    if (visible_ && e.pointerId == fingerId_) MoveTo(e.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == fingerId_) Recenter();
}

void OnScreenJoystick::Update() {
    // Follow the finger every frame from the touches too: drags only start past the canvas's
    // drag threshold, and small moves matter to a stick.
    if (fingerId_ < 0) return;
    // Reading the phase here lets the stick recentre even if no pointer-up arrives; a finger
    // missing from the list leaves it as it is.
    for (const Touch& t : Input::touches())
        if (t.fingerId == int(fingerId_)) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
                Recenter();
            else
                MoveTo(t.position);
            return;
        }
}

}  // namespace platform
