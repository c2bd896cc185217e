#pragma once
#include "platform/engine/callback_list.h"

namespace Korvex::UI {

// Listeners of one element event (in-animation start, out-animation finish…), wired in code
// when a screen is built; a cloned element starts with none and its own screen connects it.
using UIEvent = platform::CallbackList<>;

}  // namespace Korvex::UI
