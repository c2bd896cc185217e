#pragma once
// Loaders log every fault they find; a fuzzer finds millions. Keeps the log from echoing.
#include "platform/engine/log.h"

namespace fuzz {
inline void QuietLog() {
    static const bool once = [] {
        platform::Log::SetEcho(false);
        return true;
    }();
    (void)once;
}
}  // namespace fuzz
