/*
 * Defines lookup filters as single bits, so they combine with | and are tested with HasFlag.
 */
#pragma once
#include <cstdint>

namespace Korvex::Core::Runtime::Utils {

// Which members a reflection lookup considers.
enum class BindingFlags : uint32_t {
    Default = 0,
    Instance = 4,
    Static = 8,
    Public = 16,
    NonPublic = 32,
};

constexpr BindingFlags operator|(BindingFlags a, BindingFlags b) {
    return BindingFlags(uint32_t(a) | uint32_t(b));
}
// True when at least one bit is shared, so a combined flag need not match whole and Default never
// matches.
constexpr bool HasFlag(BindingFlags set, BindingFlags flag) {
    return (uint32_t(set) & uint32_t(flag)) != 0;
}

}  // namespace Korvex::Core::Runtime::Utils
