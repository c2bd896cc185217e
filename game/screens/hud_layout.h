#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

// Lays the in-game HUD out for the screen's shape, from square to 21:9 (scene lifetime, on the
// HUD's panel). Groups keep to their corners and edges inside the safe area; the thumb buttons
// grow on dense displays so they stay 9 mm; where two groups would meet, fixed rules move or
// shrink them: the top panel slides along the top row and the health bars shrink to give it
// room, the fire cluster stacks up the right edge and the weapon bar narrows its gun slots and
// then wraps into two rows to fit between the stick and the cluster. Runs again on the frame
// after the screen, its density, its safe area or the banner changes.
class HudLayout : public platform::Component {
  public:
    // The groups, all rects of the HUD's panel placed from their lower-left corner.
    platform::Ref<platform::RectTransform> stats;    // health and shield, top left
    platform::Ref<platform::RectTransform> mission;  // level, counter and arrow, top centre
    platform::Ref<platform::RectTransform> pause;    // top right
    platform::Ref<platform::RectTransform> boosts;   // the two boost buttons, left
    platform::Ref<platform::RectTransform> weapons;  // the weapon bar, bottom centre
    // Its slots: main gun, secondary gun, knife, grenade.
    std::array<platform::Ref<platform::RectTransform>, 4> slots;
    platform::Ref<platform::RectTransform> controls;  // fire, jump, aim, reload, swap, magazine
    platform::Ref<platform::RectTransform> fire, jump, aim, reload, swap, magazine;
    // In other canvases of the same scale: the movement stick (its rect's parent keeps the
    // same banner clearance as the HUD) and the frames of the defuse and rescue bars.
    platform::Ref<platform::RectTransform> stick;
    std::array<platform::Ref<platform::RectTransform>, 2> progressFrames;

    // Reference layout, canvas units: the lowest controls sit this far above the panel's
    // bottom edge (the banner clearance the panel is built for).
    static constexpr float kBottom = 85.f;

    // Lays every group out now.
    void Apply();
    void LateUpdate() override;

    // How the last layout came out (for tests and tools).
    float thumbScale() const { return thumbScale_; }
    bool clusterStacked() const { return stacked_; }
    bool weaponsWrapped() const { return wrapped_; }

  private:
    struct Signature {
        uint32_t screen = ~0u;
        float panelHeight = -1.f;
        bool operator==(const Signature&) const = default;
    };
    Signature last_;
    float thumbScale_ = 1.f;
    bool stacked_ = false, wrapped_ = false;
};

}  // namespace game
