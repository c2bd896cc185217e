/*
 * Raises an int to a power as a BigInteger, so the result may exceed the range of int.
 */
#include "core/math_utils.h"

namespace Korvex::Core::Runtime::Utils {

BigInteger MathUtils::PowBigInt(int f, int p) {
    return BigInteger::Pow(f, p);
}

}  // namespace Korvex::Core::Runtime::Utils
