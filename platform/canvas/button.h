#pragma once
#include <glm/glm.hpp>

#include "platform/canvas/pointer_events.h"
#include "platform/canvas/selectable.h"
#include "platform/engine/callback_list.h"
#include "platform/engine/object.h"
#include "platform/engine/pressable.h"

namespace platform {

class Graphic;

// A tappable element: a click (down and up on it, no drag) runs onClick when the button and
// every canvas group above it are interactable. Tints its target graphic (its own Graphic by
// default) for the pressed and disabled states. The test driver presses it by object path; with
// the focus on it, Enter, Space or the pad's A press it.
class Button : public Selectable,
               public IPressable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
  public:
    CallbackList<> onClick;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return pressed_; }

    bool Press() override;
    bool Submit() override { return Press(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    void Awake() override;
    void LateUpdate() override;

  private:
    bool pressed_ = false;
};

}  // namespace platform
