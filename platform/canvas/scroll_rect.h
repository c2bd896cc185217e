#pragma once
#include <glm/glm.hpp>

#include "platform/canvas/pointer_events.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform {

// Scrolls its content inside a viewport by dragging (put a Mask on the viewport to clip). The
// content is a direct child of the viewport and stays inside its bounds; after a release it
// glides and slows down.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rect
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 40.f;   // canvas units per wheel step

    // 0..1 along each axis: x 0 shows the left edge, y 1 shows the top.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }
    // Moves the content by a wheel step (positive scrolls up).
    void Scroll(float steps);
    // Scrolls the least that brings `child` (an element of the content) wholly into the
    // viewport, as far as the content allows.
    void Reveal(const RectTransform* child);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

  private:
    // The content's position range along each axis that keeps it covering the viewport.
    void Bounds(glm::vec2& minPos, glm::vec2& maxPos) const;
    void MoveContent(glm::vec2 delta);
    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
};

}  // namespace platform
