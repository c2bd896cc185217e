#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/canvas/pointer_events.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform {

class RectTransform;

// The on-screen stick of a touch screen: a UI element (RectTransform plus a graphic that
// catches pointers) that a finger presses and drags. The offset of the finger from the
// element's centre, over `radius`, gives the axes, clamped to the unit circle; the optional
// handle shows where the stick is. Lifting the finger re-centres it. Registered by name while
// active, so that the movement code reads it as Horizontal("Move") / Vertical("Move").
class OnScreenJoystick : public Component,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IPointerUpHandler {
  public:
    std::string joystickName = "Move";
    float radius = 100.f;       // canvas units from the centre to full deflection
    float deadZone = 0.f;       // 0..1 of the radius that reads as rest
    Ref<RectTransform> handle;  // moved to the stick position, if set

    // -1..1 each, x right, y up; 0 while no finger holds it or it is hidden.
    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    glm::vec2 axes() const { return axes_; }
    bool isHeld() const { return fingerId_ >= 0; }

    // Lets go of the finger and puts the stick back in the middle.
    void Recenter();
    // Hidden: not drawn, takes no pointers, reads 0 (a CanvasGroup is added when missing).
    void Show();
    void Hide();
    bool IsVisible() const { return visible_; }

    // The active joystick of that name, or null; its axes, 0 when there is none.
    static OnScreenJoystick* Find(std::string_view name);
    static float Horizontal(std::string_view name);
    static float Vertical(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  private:
    void MoveTo(glm::vec2 screen);
    int64_t fingerId_ = -1;
    glm::vec2 axes_{0.f};
    bool visible_ = true;
};

}  // namespace platform
