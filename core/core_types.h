#pragma once
#include <string_view>

namespace Korvex::Core::Runtime::Utils {

// The core package's module name in the type registry.
inline constexpr std::string_view kCoreModuleFullName =
    "com.korvex.core.runtime, Version=1.0.0, Culture=neutral";

// Registers the core package's classes with the type registry (once; later calls do nothing).
void RegisterCoreTypes();

}  // namespace Korvex::Core::Runtime::Utils
