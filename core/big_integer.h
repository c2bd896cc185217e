#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvex::Core::Runtime::Utils {

// Arbitrary-precision signed integer of the number helpers: just what they use (products,
// powers, truncating division, the decimal text). Small and portable, so every build runs the
// same code.
class BigInteger {
  public:
    BigInteger() = default;
    BigInteger(int64_t value);  // NOLINT: an int reads as a BigInteger, as in the arithmetic

    // The number of an optional "-" followed by decimal digits; nothing for any other text.
    static std::optional<BigInteger> Parse(std::string_view text);
    // base to the power exponent; 1 when exponent <= 0.
    static BigInteger Pow(const BigInteger& base, int exponent);

    // -1, 0 or 1.
    int Sign() const { return magnitude_.empty() ? 0 : (negative_ ? -1 : 1); }
    BigInteger Abs() const;
    // Decimal digits, "-" in front of a negative number.
    std::string ToString() const;
    // The nearest double (rounded towards zero past 2^53).
    double ToDouble() const;

    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Truncates towards zero; a zero divisor gives zero.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    friend bool operator==(const BigInteger& a, const BigInteger& b) = default;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

  private:
    static constexpr uint32_t kBase = 1000000000;  // nine decimal digits a limb
    void Trim();

    std::vector<uint32_t> magnitude_;  // limbs, least significant first; empty for zero
    bool negative_ = false;
};

}  // namespace Korvex::Core::Runtime::Utils
