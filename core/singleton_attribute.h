#pragma once
#include <concepts>
#include <string_view>

namespace Korvex::Core::Runtime::Singleton {

// How a singleton is made when no instance is in the loaded scenes, and whether it survives
// scene loads. A class declares it as a static member:
//   static constexpr SingletonAttribute kSingleton{"GameManager", true};
struct SingletonAttribute {
    // Template name in the resources store; empty: the class cannot be made on demand.
    std::string_view Name;
    // The instance moves to the persistent scene.
    bool IsDontDestroy = false;

    constexpr SingletonAttribute(std::string_view name, bool isDontDestroy)
        : Name(name), IsDontDestroy(isDontDestroy) {}
    constexpr explicit SingletonAttribute(std::string_view name) : Name(name) {}
};

// True for a class that declares `kSingleton`.
template <class T>
concept HasSingletonAttribute = requires {
    { T::kSingleton } -> std::convertible_to<const SingletonAttribute&>;
};

}  // namespace Korvex::Core::Runtime::Singleton
