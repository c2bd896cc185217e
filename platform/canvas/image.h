#pragma once
#include "platform/canvas/graphic.h"
#include "platform/canvas/icon_registry.h"
#include "platform/canvas/sprite.h"

namespace platform {

// A coloured sprite. Filled images show only `fillAmount` of the shape: a horizontal or
// vertical share from the fill origin, or a radial sweep around the centre (bars, cooldown
// rings, defuse progress).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(const UiRect& rect, UiMeshSink& sink) const override;

  private:
    float fillAmount_ = 1.f;
};

}  // namespace platform
