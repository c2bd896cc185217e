#pragma once
#include <glm/glm.hpp>

#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"

namespace platform {

// The root of a screen-space UI tree. Canvases draw in ascending sortingOrder (ties in creation
// order), each over the world; a disabled canvas neither draws nor takes pointers. The scaler
// maps a reference resolution to the screen. A canvas inside another canvas's tree hides its
// subtree when disabled and, with overrideSorting, draws it in its own sorting order (panels,
// and the backgrounds one step below them).
class Canvas : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    int sortingOrder = 0;
    bool overrideSorting = true;  // nested canvases only; false draws in tree order
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    float constantScale = 1.f;        // ConstantPixelSize only

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    // Screen pixels per canvas unit for the current Screen size.
    float scaleFactor() const;
    // Canvas size in canvas units.
    glm::vec2 size() const;
    // The part of the canvas clear of notches and rounded corners (Screen::safeInsets), canvas
    // units from the canvas's lower-left corner.
    UiRect safeArea() const;

    void OnEnable() override;
    void OnDisable() override;
    uint32_t order() const { return Sequence(); }
};

}  // namespace platform
