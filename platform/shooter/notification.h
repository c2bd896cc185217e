#pragma once
#include "platform/engine/callback_list.h"

namespace platform {

// The shooter template's name for the notifications its components raise (onDead, onShot…).
template <class... A>
using Notification = CallbackList<A...>;

}  // namespace platform
