/*
 * Fixes the generic pair to an int key and a 64-bit value.
 */
#pragma once
#include <cstdint>

#include "core/pair.h"

namespace Korvex::Core::Runtime::Utils {

class PairIntLong : public Pair<int, int64_t> {
  public:
    PairIntLong() = default;
    PairIntLong(int key, int64_t value) : Pair(key, value) {}
};

}  // namespace Korvex::Core::Runtime::Utils
