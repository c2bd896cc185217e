/*
 * Turns a compiler type name into a readable dotted one by demangling it and then replacing each
 * "::" with a dot.
 */
#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Korvex::Core::Runtime::Utils {

std::string DemangledFullName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> raw(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

}  // namespace Korvex::Core::Runtime::Utils
