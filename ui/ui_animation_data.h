#pragma once

#include "platform/engine/component.h"
#include "ui/anim.h"

namespace Korvex::UI {

// An animation preset: a template in the resources store under
// "DUI/Animations/In/<category>/<name>" (or Out/) carries one of these.
class UIAnimationData : public platform::Component {
  public:
    Anim data;
};

}  // namespace Korvex::UI
