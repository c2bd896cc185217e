#pragma once
#include <string_view>

namespace Korvex::Core::Runtime::Singleton {

// A template name and persistence flag a class may declare as `static constexpr
// PrefabAttribute kPrefab{...}`; kept for parity with the singleton attribute, read by nothing.
struct PrefabAttribute {
    std::string_view Name;
    bool Persistent = false;

    constexpr PrefabAttribute(std::string_view name, bool persistent)
        : Name(name), Persistent(persistent) {}
    constexpr explicit PrefabAttribute(std::string_view name) : Name(name) {}
};

}  // namespace Korvex::Core::Runtime::Singleton
