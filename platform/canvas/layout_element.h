#pragma once
#include "platform/engine/component.h"

namespace platform {

// Overrides how a layout group sizes this child. Negative values mean "not set".
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float preferredWidth = -1.f;
    float preferredHeight = -1.f;
    float flexibleWidth = -1.f;  // > 0 takes a share of the spare space
    float flexibleHeight = -1.f;
};

}  // namespace platform
