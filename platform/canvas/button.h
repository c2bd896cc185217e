#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/canvas/pointer_events.h"
#include "platform/canvas/selectable.h"
#include "platform/engine/object.h"
#include "platform/engine/pressable.h"

namespace platform {

class Graphic;

// Callbacks run in the order they were added (the button's onClick).
class ButtonClickedEvent {
  public:
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // A copy is run so a listener may add or remove listeners safely.
    void Invoke() const;
    size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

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
    ButtonClickedEvent onClick;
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
