#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::Pool {

// How a pool tells its objects they were handed out or cached: not at all, through the
// IFastPoolItem components of the object (Interface, SendMessage), or of the object and its
// children on hand-out only (BroadcastMessage).
enum class PoolItemNotificationType : int32_t {
    None = 0,
    Interface = 1,
    SendMessage = 2,
    BroadcastMessage = 3,
};

}  // namespace Korvex::Core::Runtime::Pool
