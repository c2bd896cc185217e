#pragma once
#include <functional>

#include "platform/canvas/image.h"
#include "platform/canvas/pointer_events.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/selectable.h"
#include "platform/engine/object.h"

namespace platform {

// A horizontal slider on its own rect (the track): a value from minValue to maxValue, shown by a
// filled bar and a handle. A finger sets it where it presses and as it drags; with the focus on
// it, left and right (keys or pad) step it by `step`. onValueChanged runs after every change.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IDragHandler,
               public IBeginDragHandler,
               public IEndDragHandler {
  public:
    float minValue = 0.f;
    float maxValue = 1.f;
    float step = 0.1f;          // one key press or pad push
    Ref<Image> fill;            // a Filled image whose fill amount shows the value
    Ref<RectTransform> handle;  // placed along the track, centred on the value
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range; runs onValueChanged when the value changed.
    void SetValue(float value);
    // The same without the notification (showing a stored value).
    void SetValueWithoutNotify(float value);
    // 0..1 along the track.
    float normalizedValue() const;

    bool Submit() override { return false; }
    bool Adjust(int direction) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override {}
    void LateUpdate() override;

  private:
    void SetFromScreen(glm::vec2 screen);
    float value_ = 0.f;
};

}  // namespace platform
