#pragma once
#include "platform/engine/component.h"

namespace game {

// Keeps a screen's bottom row clear of the banner ad. The screen is laid out for a banner of
// `designedClearance` canvas units (the gap between its lowest control and the bottom edge); a
// taller banner (a dense phone screen) lifts the screen's bottom edge by the difference, so the
// controls along it stay above the ad.
class BannerClearance : public platform::Component {
  public:
    float designedClearance = 0.f;  // canvas units
    float gap = 8.f;                // canvas units kept between the banner and the controls

    // The lift applied on the last frame, canvas units.
    float lift() const { return lift_; }

    void LateUpdate() override;

  private:
    float lift_ = 0.f;
};

}  // namespace game
