/*
 * Kinds of state callback, numbered from 1, so 0 matches none.
 */
#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::FSM {

enum class StateActionType : uint8_t {
    OnEnter = 1,
    OnExit = 2,
    OnUpdate = 3,
    OnFixUpdate = 4,
    OnDestroy = 5
};

}  // namespace Korvex::Core::Runtime::FSM
