#pragma once
#include "core/big_integer.h"

namespace Korvex::Core::Runtime::Utils {

class MathUtils {
  public:
    // f to the power p; 1 when p <= 0.
    static BigInteger PowBigInt(int f, int p);
};

}  // namespace Korvex::Core::Runtime::Utils
