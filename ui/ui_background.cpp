/*
 * Sets a dimming layer's sorting order and image colour; Awake saves the image's colour, which the
 * one-argument SetInfo puts back, and a missing canvas or image is skipped.
 */
#include "ui/ui_background.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"

namespace Korvex::UI {

void UIBackground::Awake() {
    if (platform::Image* img = bgImg.Get()) defaultColor = img->color;
}

void UIBackground::SetInfo(int canvasSortingOrder) {
    SetInfo(canvasSortingOrder, defaultColor);
}

void UIBackground::SetInfo(int canvasSortingOrder, const glm::vec4& backgroundColor) {
    if (platform::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    if (platform::Image* img = bgImg.Get()) img->color = backgroundColor;
}

}  // namespace Korvex::UI
