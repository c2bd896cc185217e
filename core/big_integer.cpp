/*
 * Does decimal big-integer arithmetic on a sign and a list of base-1,000,000,000 limbs, least
 * significant first. Parsing and division build numbers digit by digit through ShiftInDigit, while
 * multiplication works on whole limbs. Results keep one form per value: no zero limb at the top,
 * and zero is an empty list with negative_ false. The size test in CompareMagnitude, Sign and the
 * defaulted equality all depend on that form, so code that can leave top zeros or a signed zero
 * must end in Trim.
 */
#include "core/big_integer.h"

#include <algorithm>

namespace Korvex::Core::Runtime::Utils {
namespace {

using Limbs = std::vector<uint32_t>;

// Deciding by limb count is right only while neither side has zero limbs on top.
std::strong_ordering CompareMagnitude(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() <=> b.size();
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] <=> b[i];
    return std::strong_ordering::equal;
}

// a -= b, where a >= b.
void SubtractMagnitude(Limbs& a, const Limbs& b, uint32_t base) {
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Signed 64-bit, so the difference may dip below zero: 0 - 1 gives -1, stored as 999999999
        // with a borrow of 1 for the next limb.
        int64_t d = int64_t(a[i]) - borrow - (i < b.size() ? int64_t(b[i]) : 0);
        borrow = d < 0;
        a[i] = uint32_t(d + (borrow ? int64_t(base) : 0));
    }
    while (!a.empty() && a.back() == 0) a.pop_back();
}

// a = a * 10 + digit.
void ShiftInDigit(Limbs& a, uint32_t digit, uint32_t base) {
    // The carry stays below 10, since the largest step is 999999999 * 10 + 9, so one extra limb at
    // most is needed. A zero digit shifted into an empty list leaves it empty, which swallows
    // leading zeros.
    uint64_t carry = digit;
    for (uint32_t& limb : a) {
        const uint64_t v = uint64_t(limb) * 10 + carry;
        limb = uint32_t(v % base);
        carry = v / base;
    }
    if (carry) a.push_back(uint32_t(carry));
}

}  // namespace

BigInteger::BigInteger(int64_t value) : negative_(value < 0) {
    // Through unsigned, so the most negative value has a magnitude too.
    uint64_t m = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    // Zero never enters the loop and so gets no limbs.
    while (m) {
        magnitude_.push_back(uint32_t(m % kBase));
        m /= kBase;
    }
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    BigInteger n;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        ShiftInDigit(n.magnitude_, uint32_t(c - '0'), kBase);
    }
    n.Trim();
    // "-0" becomes plain zero, so it equals a parsed "0".
    n.negative_ = negative && !n.magnitude_.empty();
    return n;
}

// Squares and multiplies along the exponent's bits: for 5 (binary 101) the result takes base,
// skips base^2 and takes base^4.
BigInteger BigInteger::Pow(const BigInteger& base, int exponent) {
    BigInteger result = 1;
    BigInteger square = base;
    for (unsigned e = exponent > 0 ? unsigned(exponent) : 0u; e; e >>= 1) {
        if (e & 1) result = result * square;
        // Skipped on the last bit, where the costly square would go unused.
        if (e > 1) square = square * square;
    }
    return result;
}

BigInteger BigInteger::Abs() const {
    BigInteger r = *this;
    r.negative_ = false;
    return r;
}

std::string BigInteger::ToString() const {
    if (magnitude_.empty()) return "0";
    std::string text = negative_ ? "-" : "";
    text += std::to_string(magnitude_.back());
    for (size_t i = magnitude_.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(magnitude_[i]);
        // Limbs below the top one need their leading zeros: limbs {5, 1} print as "1", eight zeros
        // and "5", which is 1000000005.
        text.append(9 - limb.size(), '0');
        text += limb;
    }
    return text;
}

double BigInteger::ToDouble() const {
    double v = 0;
    for (size_t i = magnitude_.size(); i-- > 0;) v = v * kBase + magnitude_[i];
    return negative_ ? -v : v;
}

void BigInteger::Trim() {
    while (!magnitude_.empty() && magnitude_.back() == 0) magnitude_.pop_back();
    if (magnitude_.empty()) negative_ = false;
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    BigInteger r;
    if (a.magnitude_.empty() || b.magnitude_.empty()) return r;
    std::vector<uint64_t> acc(a.magnitude_.size() + b.magnitude_.size() + 1, 0);
    for (size_t i = 0; i < a.magnitude_.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.magnitude_.size(); ++j) {
            // Cannot overflow: with each limb and the carry at most 999999999, the sum stays below
            // 10^18.
            const uint64_t v = acc[i + j] + uint64_t(a.magnitude_[i]) * b.magnitude_[j] + carry;
            acc[i + j] = v % BigInteger::kBase;
            carry = v / BigInteger::kBase;
        }
        // Pushes the row's last carry up until it is absorbed; the next row adds onto these limbs.
        for (size_t k = i + b.magnitude_.size(); carry; ++k) {
            const uint64_t v = acc[k] + carry;
            acc[k] = v % BigInteger::kBase;
            carry = v / BigInteger::kBase;
        }
    }
    r.magnitude_.assign(acc.begin(), acc.end());
    r.negative_ = a.negative_ != b.negative_;
    r.Trim();
    return r;
}

// Long division one decimal digit at a time: the texts here are tens of digits long, and this
// needs no normalisation step.
BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    BigInteger q;
    if (b.magnitude_.empty() || CompareMagnitude(a.magnitude_, b.magnitude_) < 0) return q;
    const std::string digits = a.Abs().ToString();
    Limbs remainder;
    for (char c : digits) {
        // The remainder is below the divisor before each shift, so at most nine subtractions
        // follow. For 75 / 20, the 7 gives digit 0, then 75 gives digit 3 and leaves 15.
        ShiftInDigit(remainder, uint32_t(c - '0'), BigInteger::kBase);
        uint32_t digit = 0;
        while (CompareMagnitude(remainder, b.magnitude_) >= 0) {
            SubtractMagnitude(remainder, b.magnitude_, BigInteger::kBase);
            ++digit;
        }
        ShiftInDigit(q.magnitude_, digit, BigInteger::kBase);
    }
    q.negative_ = a.negative_ != b.negative_;
    q.Trim();
    return q;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
    const std::strong_ordering m = CompareMagnitude(a.magnitude_, b.magnitude_);
    // Between two negatives the larger magnitude is the smaller number, so the order is reversed:
    // -5 sorts before -3.
    return a.negative_ ? 0 <=> m : m;
}

}  // namespace Korvex::Core::Runtime::Utils
