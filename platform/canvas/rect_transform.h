#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/component.h"

namespace platform {

// An axis-aligned rectangle: x, y of the lower-left corner, width and height (y up).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

// The 2D layout of a UI element inside its parent's rectangle (canvas units, y up). Anchors are
// fractions of the parent rect; the anchored position places the pivot relative to the anchor
// point; the object's Transform keeps local rotation and scale. The canvas writes the
// Transform's local position from the anchored position each frame; moving the Transform
// directly (a tween of the position) is read back into the anchored position. Under a root
// canvas, world positions are screen pixels with the origin at the lower-left.
class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};  // 0..1 of the parent rect
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};       // 0..1 of this rect
    glm::vec2 sizeDelta{100.f};  // size minus the anchors' span of the parent

    glm::vec2 anchoredPosition() const { return glm::vec2(anchored_); }
    void SetAnchoredPosition(glm::vec2 p);
    glm::vec3 anchoredPosition3D() const { return anchored_; }
    void SetAnchoredPosition3D(const glm::vec3& p);

    // This element's rect relative to its pivot, in its own units.
    UiRect rect() const;
    glm::vec2 size() const;
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Fills its parent (anchors 0..1, no offsets).
    void Stretch();

    // Corners in screen pixels (origin bottom-left), as of the last layout: lower-left,
    // upper-left, upper-right, lower-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    // The smallest screen rectangle (pixels, origin bottom-left) around the corners.
    UiRect ScreenBounds() const;
    // A screen pixel (origin bottom-left) in this element's local space, as of the last layout.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;

    // Written by the canvas layout pass.
    void ApplyToTransform();
    glm::mat4 canvasMatrix{1.f};  // local → screen pixels, from the last layout

  private:
    glm::vec3 anchored_{0.f};
    glm::vec3 lastWritten_{0.f};
    bool written_ = false;
    glm::vec2 AnchorReference() const;
};

// A new child of `parent` holding a RectTransform of `size` units whose pivot stands at `pos`
// from `anchor` (both anchors the same point): how built screens place every element.
RectTransform* CreateRect(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size, glm::vec2 pivot);
// The same, pivoted at its anchor.
RectTransform* CreateRect(std::string name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                          glm::vec2 size);

}  // namespace platform
