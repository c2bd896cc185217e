#pragma once
#include "platform/canvas/pointer_events.h"
#include "platform/engine/component.h"

namespace game {

// The HUD's fire button: IsOver from pointer down to pointer up; the HUD fires every frame
// while it holds.
class MouseOverFire : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler {
  public:
    bool IsOver = false;

    void OnPointerDown(const platform::PointerEventData&) override { IsOver = true; }
    void OnPointerUp(const platform::PointerEventData&) override { IsOver = false; }
    // Hiding the HUD mid-press would otherwise leave the gun firing.
    void OnDisable() override { IsOver = false; }
};

}  // namespace game
