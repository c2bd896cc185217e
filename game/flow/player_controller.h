#pragma once
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace game {

// The map's player character as the flow sees it: registered with the session controller by
// the map set-up and moved to the spawn point. Movement, weapons and health come with the
// player's own subsystem, which builds on this class.
class PlayerController : public platform::Component {
  public:
    // The point the death and victory camera follows and looks at.
    platform::Ref<platform::Transform> centerTrans;
};

}  // namespace game
