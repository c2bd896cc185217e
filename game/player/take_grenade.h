#pragma once
#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace game {

// On the arms: the grenade clip's "OnTakeGrenade" animation event.
class TakeGrenade : public platform::Component {
  public:
    void OnTakeGrenade();
};

}  // namespace game
