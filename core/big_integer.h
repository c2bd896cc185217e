#pragma once
#include <gmpxx.h>

namespace Korvex::Core::Runtime::Utils {

// Arbitrary-precision integer of the number helpers.
using BigInteger = mpz_class;

}  // namespace Korvex::Core::Runtime::Utils
