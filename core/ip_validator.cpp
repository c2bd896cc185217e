/*
 * Searches a text for a dotted IPv4 address with one regular expression.
 */
#include "core/ip_validator.h"

#include <regex>

namespace Korvex::Core::Runtime::Utils {

bool IPValidator::IsValidIPAddress(const std::string& str) {
    // Static, so the pattern is compiled once, on the first call.
    static const std::regex pattern(R"(\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3})"
                                    R"((?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\b)");
    return std::regex_search(str, pattern);
}

}  // namespace Korvex::Core::Runtime::Utils
