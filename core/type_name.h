#pragma once
#include <string>
#include <typeinfo>

namespace Korvex::Core::Runtime::Utils {

// The full name of a type in the dotted form the framework prints and looks up
// ("Korvex.Ads.AdManager"), made from the compiler's own type information.
std::string DemangledFullName(const std::type_info& type);

template <class T>
const std::string& TypeFullName() {
    static const std::string name = DemangledFullName(typeid(T));
    return name;
}

}  // namespace Korvex::Core::Runtime::Utils
