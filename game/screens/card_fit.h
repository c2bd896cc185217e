#pragma once
#include <cstdint>

#include "platform/engine/component.h"

namespace game {

// Keeps a screen's centred card inside the safe area with a margin, on any screen shape, and
// grows it on a dense display until its smallest button measures 9 mm, as far as the screen
// allows (scene lifetime, on the card's rect). Runs again when the screen changes.
class CardFit : public platform::Component {
  public:
    float margin = 40.f;  // canvas units kept between the card and the safe area's edges

    void Start() override;
    void LateUpdate() override;
    // Fits the card now.
    void Apply();
    float scale() const { return scale_; }

  private:
    float smallestButton_ = 0.f;  // reference units, 0: the card has no button
    uint32_t revision_ = ~0u;
    float scale_ = 1.f;
};

}  // namespace game
