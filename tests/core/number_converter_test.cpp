/*
 * Pins how big integers become short display text. A value that fits the digit limit of its length
 * type is grouped with commas; a longer one is cut to at most two decimals and given a unit. Unit
 * names, comma grouping and digit limits are then checked by themselves, followed by the integer
 * power helper.
 */
#include "core/number_converter.h"

#include <gtest/gtest.h>

#include "core/math_utils.h"

namespace {

using namespace Korvex::Core::Runtime::Utils;

TEST(NumberConverterTest, ToStringN0) {
    struct Case {
        const char* number;
        NumberLengthType type;
        const char* text;
    };
    // The limits are 3, 6, 9 and 12 digits from Short to VeryLong. With Medium, 123456 has six
    // digits and becomes 123,456, while 1234567 has seven and becomes 1.23 M. The minus sign does
    // not count as a digit, so -999 still fits Short. Zero decimals are dropped, giving 1 K for
    // 1000.
    const Case cases[] = {
        {"0", NumberLengthType::Short, "0"},
        {"999", NumberLengthType::Short, "999"},
        {"1000", NumberLengthType::Short, "1 K"},
        {"1234", NumberLengthType::Short, "1.23 K"},
        {"12345", NumberLengthType::Short, "12.34 K"},
        {"123456", NumberLengthType::Short, "123.45 K"},
        {"1234567", NumberLengthType::Short, "1.23 M"},
        {"1000000", NumberLengthType::Short, "1 M"},
        {"123456789", NumberLengthType::Short, "123.45 M"},
        {"1999999999", NumberLengthType::Short, "1.99 B"},  // truncated, not rounded
        {"123456", NumberLengthType::Medium, "123,456"},
        {"1234567", NumberLengthType::Medium, "1.23 M"},
        {"123456789", NumberLengthType::Long, "123,456,789"},
        {"1234567890", NumberLengthType::Long, "1.23 B"},
        {"999999999999", NumberLengthType::VeryLong, "999,999,999,999"},
        {"1234567890123", NumberLengthType::VeryLong, "1.23 T"},
        {"1234567890123456", NumberLengthType::VeryLong, "1.23 AA"},
        {"1000000000000000000", NumberLengthType::VeryLong, "1 BB"},
        {"-1234", NumberLengthType::Medium, "-1,234"},
        {"-999", NumberLengthType::Short, "-999"},
        {"-1234567", NumberLengthType::Medium, "-1.23 M"},
    };
    // The parse result is dereferenced directly, so each number in the table must be valid integer
    // text.
    for (const Case& c : cases)
        EXPECT_EQ(NumberConverter::ToStringN0(*BigInteger::Parse(c.number), c.type), c.text)
            << c.number;
}

TEST(NumberConverterTest, UnitsAndLetterPairs) {
    // The index counts groups of three digits. Letters begin at 5 with AA; 26 names later, at 31,
    // they restart with three letters, and at 57 with four.
    const std::pair<int, const char*> units[] = {{1, "K"},   {2, "M"},    {3, "B"},
                                                 {4, "T"},   {5, "AA"},   {6, "BB"},
                                                 {30, "ZZ"}, {31, "AAA"}, {57, "AAAA"}};
    for (auto [index, unit] : units) EXPECT_EQ(NumberConverter::GetUnit(index), unit) << index;
    // Counts from the first letter name, so unit 5 corresponds to 0 here and unit 31 to 26.
    const std::pair<int, const char*> letters[] = {{0, "AA"}, {1, "BB"}, {25, "ZZ"}, {26, "AAA"}};
    for (auto [n, text] : letters) EXPECT_EQ(NumberConverter::ConvertToString(n), text) << n;
    // A number far below the first name gives an empty string.
    EXPECT_EQ(NumberConverter::ConvertToString(-60), "");
}

TEST(NumberConverterTest, CommaGrouping) {
    // Groups are counted from the right, so the first may be shorter, as in 12,345,678,901, and a
    // full first group gets no comma before it.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"123", "123"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"12345678901", "12,345,678,901"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(NumberConverter::FormatBigNumberWithComma(in), out);
    EXPECT_EQ(NumberConverter::GetMaxLength(NumberLengthType::Short), 3);
    // A raw value of 0 gets the same limit as Short.
    EXPECT_EQ(NumberConverter::GetMaxLength(NumberLengthType(0)), 3);
    EXPECT_EQ(NumberConverter::GetMaxLength(NumberLengthType::VeryLong), 12);
}

TEST(MathUtilsTest, PowBigInt) {
    EXPECT_EQ(MathUtils::PowBigInt(10, 0), 1);
    // A negative exponent gives 1, just as zero does.
    EXPECT_EQ(MathUtils::PowBigInt(10, -3), 1);
    EXPECT_EQ(MathUtils::PowBigInt(7, 3), 343);
    // Too large for 64 bits, hence the comparison as text.
    EXPECT_EQ(MathUtils::PowBigInt(10, 30).ToString(), "1" + std::string(30, '0'));
    EXPECT_EQ(MathUtils::PowBigInt(-2, 3), -8);
}

}  // namespace
