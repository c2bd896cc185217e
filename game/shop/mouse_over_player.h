#pragma once
#include "platform/canvas/pointer_events.h"
#include "platform/engine/component.h"

namespace game {

// The shop's preview area: IsOver while a pointer is over it, so a drag there turns the models.
class MouseOverPlayer : public platform::Component,
                        public platform::IPointerEnterHandler,
                        public platform::IPointerExitHandler {
  public:
    bool IsOver = false;

    void OnPointerEnter(const platform::PointerEventData&) override { IsOver = true; }
    void OnPointerExit(const platform::PointerEventData&) override { IsOver = false; }
    // A pointer that left while the area was hidden never reports its exit.
    void OnDisable() override { IsOver = false; }
};

}  // namespace game
