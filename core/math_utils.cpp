#include "core/math_utils.h"

namespace Korvex::Core::Runtime::Utils {

BigInteger MathUtils::PowBigInt(int f, int p) {
    BigInteger result = 1;
    if (p <= 0) return result;
    const BigInteger base = f;
    mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), static_cast<unsigned long>(p));
    return result;
}

}  // namespace Korvex::Core::Runtime::Utils
