#pragma once
#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

// Coins that fly from a source on the screen to the gold counter (the reward effect). Lives
// on a canvas object; the coins are its children while they fly.
class ParticleAttractor : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> destination;  // where the coins land
    int coinCount = 12;
    float flightTime = 0.8f;  // seconds of one coin's flight, real time
    float spread = 0.6f;      // seconds over which the coins leave

    // Sends the coins from `source` (a UI element) to the destination.
    void SpawnReward(platform::Transform* source);
    int flying() const { return flying_; }

  private:
    int flying_ = 0;
};

}  // namespace game
