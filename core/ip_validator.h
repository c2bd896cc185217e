#pragma once
#include <string>

namespace Korvex::Core::Runtime::Utils {

class IPValidator {
  public:
    // True when the text holds, anywhere, four dot-separated numbers 0-255 between word
    // boundaries (leading zeros up to three digits allowed).
    static bool IsValidIPAddress(const std::string& str);
};

}  // namespace Korvex::Core::Runtime::Utils
