/*
 * Matches a binding against one group name, comparing whole ";"-separated entries
 * case-sensitively: "Pad" is not found in "Keyboard;GamePad".
 */
#include "platform/input/input_binding.h"

#include <string_view>

namespace platform {

bool InputBinding::InGroup(const std::string& group) const {
    std::string_view rest = groups;
    while (!rest.empty()) {
        const size_t sep = rest.find(';');
        if (rest.substr(0, sep) == group) return true;
        if (sep == std::string_view::npos) break;
        rest.remove_prefix(sep + 1);
    }
    return false;
}

}  // namespace platform
