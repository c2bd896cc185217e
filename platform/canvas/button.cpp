/*
 * Turns pointer events into a pressed flag and onClick calls, and writes the matching tint onto
 * the target graphic in each LateUpdate.
 */
#include "platform/canvas/button.h"

#include "platform/canvas/graphic.h"
#include "platform/engine/game_object.h"

namespace platform {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}
void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}
void Button::OnPointerEnter(const PointerEventData&) {}
void Button::OnPointerExit(const PointerEventData&) {
    pressed_ = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::LateUpdate() {
    // Disabled is tested before pressed, so a button that stops being interactable while held
    // shows disabledColor at once.
    if (Graphic* g = targetGraphic.Get())
        g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

}  // namespace platform
