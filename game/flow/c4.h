#pragma once
#include "platform/engine/component.h"

namespace game {

// The bomb of a map (the bomb mission builds on it).
class C4 : public platform::Component {};

}  // namespace game
