#pragma once
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/render/font.h"

namespace platform {

class RectTransform;

// Padding of a layout group, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Arranges the active children of its object. The canvas runs every layout group each frame
// before drawing and raycasting (parents first); SetLayout applies it at once (after adding
// children in code, before reading their positions).
class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;
    // Size the children need, padding included.
    virtual glm::vec2 PreferredSize() const = 0;

  protected:
    RectTransform* rectTransform() const;
    // Places a child's rect (top-left corner `pos` from the parent's top-left, y down) with a
    // size, by switching its anchors to the top-left corner.
    static void PlaceChild(RectTransform* child, glm::vec2 pos, glm::vec2 size);
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.f;
    bool childControlWidth = false;  // set the children's widths
    bool childControlHeight = false;
    bool childForceExpandWidth = false;  // share spare space among the children
    bool childForceExpandHeight = false;

    void SetLayout() override;
    glm::vec2 PreferredSize() const override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.f};
    glm::vec2 spacing{0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    glm::vec2 PreferredSize() const override;
    // Columns and rows the current children and width give.
    glm::ivec2 GridSize() const;
};

// Resizes its rect to the preferred size of the layout group on the same object (a scroll
// view's content grows with its list).
class ContentSizeFitter : public Component {
  public:
    bool fitHorizontal = false;
    bool fitVertical = true;
    void Fit();
};

// Rebuilds the layout of `root` and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform* root);

}  // namespace platform
