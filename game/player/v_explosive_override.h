#pragma once
#include "game/flow/services/session_port.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace game {

// On explosive models: an explosion within 26 units of the session's shake reference point (the
// player while a map is in) shakes the player's camera.
class vExplosiveOverride : public platform::Component {
  public:
    static constexpr float kShakeDistance = 26.f;

    void OnExplosive();

    void Awake() override;
    void Start() override;

  private:
    SessionRef gc;
};

}  // namespace game
