#pragma once
#include "platform/engine/component.h"

namespace platform {

// Fades and gates a UI subtree: alpha multiplies the colours below; interactable false makes
// the buttons below ignore pointers; blocksRaycasts false lets pointers pass through to what
// lies beneath. Nested groups combine unless ignoreParentGroups.
class CanvasGroup : public Component {
  public:
    float alpha = 1.f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace platform
