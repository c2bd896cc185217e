/*
 * Turns big integers into short display texts. ToStringN0 takes off the sign, counts the digits
 * and either groups them with commas or scales the number down to a value with a unit. Grouping
 * and unit letters are built in shared static strings, so calls must not overlap between threads.
 */
#include "core/number_converter.h"

#include <fmt/format.h>

#include "core/math_utils.h"

namespace Korvex::Core::Runtime::Utils {
namespace {

// "#,###,##0.##": grouped integer part, at most two decimals, no trailing zeros.
std::string FormatGroupedTwoDecimals(float v) {
    // The format always writes a point, so stripping zeros stops there at the latest: "100.00"
    // becomes "100." and then "100".
    std::string text = fmt::format("{:.2f}", v);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    const size_t dot = text.find('.');
    const size_t digitsEnd = dot == std::string::npos ? text.size() : dot;
    const size_t digitsBegin = text[0] == '-' ? 1 : 0;
    std::string integer = NumberConverter::FormatBigNumberWithComma(
        text.substr(digitsBegin, digitsEnd - digitsBegin));
    return text.substr(0, digitsBegin) + integer + text.substr(digitsEnd);
}

}  // namespace

std::string NumberConverter::ToStringN0(const BigInteger& bigInt, NumberLengthType lengthType) {
    const bool negative = bigInt.Sign() < 0;
    const BigInteger magnitude = bigInt.Abs();
    const std::string s = magnitude.ToString();
    std::string text =
        int(s.size()) <= GetMaxLength(lengthType)
            ? FormatBigNumberWithComma(s)
            : FormatBigNumberToWord(int(s.size()), GetMaxLength(lengthType), magnitude);
    return negative ? "-" + text : text;
}

int NumberConverter::GetMaxLength(NumberLengthType lengthType) {
    switch (lengthType) {
        case NumberLengthType::Medium:
            return 6;
        case NumberLengthType::Long:
            return 9;
        case NumberLengthType::VeryLong:
            return 12;
        default:
            return 3;
    }
}

std::string NumberConverter::FormatBigNumberWithComma(const std::string& s) {
    const size_t n = s.size();
    if (n < 4) return s;
    numberBuilder = s;
    // The first comma follows a leading group of 1 to 3 digits: 7 digits start at 1 (1,234,567), 6
    // digits at 3 (123,456), which avoids a comma in front.
    size_t pos = n % 3 == 0 ? 3 : n % 3;
    while (pos < numberBuilder.size()) {
        numberBuilder.insert(pos, 1, ',');
        // Steps over three digits and the comma just inserted.
        pos += 4;
    }
    return numberBuilder;
}

std::string NumberConverter::FormatBigNumberToWord(int length, int, const BigInteger& number) {
    int k = length / 3;
    // An exact multiple of three stays in the lower unit: 123456 has 6 digits, so k drops from 2
    // to 1 and the text is 123.45 K.
    if (length % 3 == 0 && length > 5) --k;
    // Keeps two digits below the unit and cuts off the rest: 1234567 has k = 2, so dividing by
    // 10^4 leaves 123, shown as 1.23 M.
    const BigInteger scaled = number / MathUtils::PowBigInt(10, 3 * k - 2);
    const float v = float(scaled.ToDouble()) / 100.f;
    return FormatGroupedTwoDecimals(v) + " " + GetUnit(k);
}

std::string NumberConverter::GetUnit(int a) {
    switch (a) {
        case 1:
            return "K";
        case 2:
            return "M";
        case 3:
            return "B";
        case 4:
            return "T";
        default:
            return ConvertToString(a - 5);
    }
}

std::string NumberConverter::ConvertToString(int number) {
    unitBuilder.clear();
    if (number < 0) return unitBuilder;
    // Each block of 26 numbers shares one length: 27 gives 27 / 26 + 2 = 3 letters and 27 % 26 =
    // 1, so "BBB".
    unitBuilder.assign(size_t(number / baseCount + 2), char(offset + number % baseCount));
    return unitBuilder;
}

}  // namespace Korvex::Core::Runtime::Utils
