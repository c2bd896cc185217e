#pragma once

#include <glm/glm.hpp>

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace Korvex::UI {

class UIElement;

// A full-screen dimming layer on a canvas of its own, lent to panels by the manager's pool.
class UIBackground : public platform::Component {
  public:
    platform::Ref<UIElement> uiElement;
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::Image> bgImg;
    glm::vec4 defaultColor{0.f, 0.f, 0.f, 0.6f};  // read from bgImg when it wakes

    // Sorting order; the image back to its default colour.
    void SetInfo(int canvasSortingOrder);
    void SetInfo(int canvasSortingOrder, const glm::vec4& backgroundColor);

    void Awake() override;
};

}  // namespace Korvex::UI
