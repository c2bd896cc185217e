#pragma once
#include "platform/engine/component.h"

namespace platform {

// Clips the UI below it to its rect (scroll view viewports). Pointers outside the rect do not
// reach the clipped children. The object's own graphic draws unless showMaskGraphic is false.
class Mask : public Component {
  public:
    bool showMaskGraphic = true;
};

}  // namespace platform
