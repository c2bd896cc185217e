#pragma once
#include "platform/engine/component.h"

namespace platform {

// Put on a canvas object: while it is disabled, nothing on that canvas takes pointers (it still
// draws). A canvas without one takes pointers.
class GraphicRaycaster : public Component {};

}  // namespace platform
