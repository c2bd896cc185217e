#pragma once
#include <string>

#include "core/big_integer.h"
#include "core/number_length_type.h"

namespace Korvex::Core::Runtime::Utils {

// Display texts for big integers: "1,234" while the number fits the length type, else a
// truncated value with a unit, "1.23 K", "123.45 M", then AA, BB … ZZ, AAA. The decimal
// separator is "."; a minus sign is put in front of the text of the magnitude. Not re-entrant.
class NumberConverter {
  public:
    static constexpr int baseCount = 26;
    static constexpr int offset = 65;  // 'A'

    static std::string ToStringN0(const BigInteger& bigInt, NumberLengthType lengthType);
    static int GetMaxLength(NumberLengthType lengthType);
    // Digits grouped by three from the right with ",".
    static std::string FormatBigNumberWithComma(const std::string& _numberStr);
    // maxLength is not used.
    static std::string FormatBigNumberToWord(int _length, int maxLength, const BigInteger& _number);
    // 1 "K", 2 "M", 3 "B", 4 "T", then ConvertToString(a - 5).
    static std::string GetUnit(int a);
    // 0 "AA", 1 "BB", 25 "ZZ", 26 "AAA"; "" for a negative number.
    static std::string ConvertToString(int _number);

  private:
    static inline std::string unitBuilder;
    static inline std::string numberBuilder;
};

}  // namespace Korvex::Core::Runtime::Utils
