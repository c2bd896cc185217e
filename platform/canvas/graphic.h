#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"

namespace platform {

// A polygon vertex of UI geometry in an element's local space (canvas units, y up); `alpha`
// scales the polygon's colour at this vertex (gradients).
struct UiPolyVertex {
    glm::vec2 position;
    glm::vec2 uv;
    float alpha = 1.f;
};

// Receives a graphic's geometry as convex polygons; the canvas transforms, clips and colours it.
class UiMeshSink {
  public:
    virtual ~UiMeshSink() = default;
    // A convex polygon (≥ 3 vertices, any winding) of one colour multiplier.
    virtual void AddPolygon(const UiPolyVertex* vertices, int count, const glm::vec4& color) = 0;
    // Screen pixels per unit of the rect handed to Populate (how finely curves are cut).
    virtual float PixelsPerUnit() const { return 1.f; }
};

// Something drawn on a canvas. Its colour is multiplied by the groups' alpha and by `tint`
// (what buttons use for their pressed and disabled looks); raycastTarget makes it catch pointers.
class Graphic : public Component {
  public:
    glm::vec4 color{1.f};
    bool raycastTarget = true;
    glm::vec4 tint{1.f};

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // Emits this graphic's polygons for `rect` (its RectTransform's local rect).
    virtual void Populate(const UiRect& rect, UiMeshSink& sink) const = 0;
};

}  // namespace platform
