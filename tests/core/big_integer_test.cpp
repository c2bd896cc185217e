/*
 * Checks signed integers of arbitrary size through decimal text: strings are parsed, combined and
 * printed again, so results wider than any built-in type can be compared digit for digit. Parsing
 * and printing are tested first because the arithmetic and ordering tests build on them.
 */
#include "core/big_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using Korvex::Core::Runtime::Utils::BigInteger;

// Dereferences the result of Parse with no check, so pass only text that Parse accepts; malformed
// strings go to Parse directly.
BigInteger Big(const char* text) {
    return *BigInteger::Parse(text);
}

TEST(BigIntegerTest, ParseAndTextRoundTrip) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"007", "7"},
        {"999999999", "999999999"},
        {"1000000000", "1000000000"},  // a limb's edge
        {"-1000000001", "-1000000001"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Big(in).ToString(), out) << in;
    for (const char* bad : {"", "-", "12a", " 1", "+1", "1-"})
        EXPECT_FALSE(BigInteger::Parse(bad).has_value()) << bad;
    // The magnitude 9223372036854775808 doesn't fit in int64_t, so this value can't be handled by
    // simply negating it.
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(-5).Abs(), 5);
    EXPECT_EQ(BigInteger(0).Sign(), 0);
    EXPECT_EQ(Big("-0").Sign(), 0);
}

TEST(BigIntegerTest, ArithmeticAcrossLimbs) {
    // (10^18 - 1)^2 = 10^36 - 2*10^18 + 1, which needs carries through several limbs.
    EXPECT_EQ((Big("999999999999999999") * Big("999999999999999999")).ToString(),
              "999999999999999998000000000000000001");
    EXPECT_EQ((BigInteger(-3) * BigInteger(7)), -21);
    // A negative factor must not leave a negative zero behind.
    EXPECT_EQ((BigInteger(-3) * BigInteger(0)).Sign(), 0);
    EXPECT_EQ(BigInteger::Pow(2, 100).ToString(), "1267650600228229401496703205376");
    EXPECT_EQ(BigInteger::Pow(-3, 3), -27);
    EXPECT_EQ(BigInteger::Pow(5, 0), 1);
    // Division truncates towards zero; by zero it gives zero rather than failing.
    const std::tuple<const char*, const char*, const char*> quotients[] = {
        {"1999999999", "10000000", "199"},
        {"-7", "2", "-3"},
        {"7", "-2", "-3"},
        {"3", "7", "0"},
        {"1267650600228229401496703205376", "1000000000000", "1267650600228229401"},
        {"5", "0", "0"},
    };
    // -7/2 is -3.5 and must give -3, where rounding down would give -4.
    for (auto [a, b, q] : quotients) EXPECT_EQ((Big(a) / Big(b)).ToString(), q) << a << "/" << b;
    EXPECT_DOUBLE_EQ(Big("-123456789012").ToDouble(), -123456789012.0);
}

TEST(BigIntegerTest, Ordering) {
    EXPECT_LT(Big("-1000000000000"), Big("-1"));
    EXPECT_LT(Big("-1"), Big("0"));
    EXPECT_LT(Big("999999999"), Big("1000000000"));
    // These differ in the last digit alone, so equal higher digits must not end the comparison.
    EXPECT_GT(Big("1000000000001"), Big("1000000000000"));
    EXPECT_EQ(Big("42"), 42);
}

}  // namespace
