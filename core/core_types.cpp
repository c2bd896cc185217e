/*
 * Fills the type registry with the core package's classes from a fixed table of namespace and name
 * pairs, all under one module name. The table holds only text, so nothing ties a row to the C++
 * class it names: a class that is added, renamed or moved needs its row changed by hand. The first
 * call does the work and later ones return at once.
 */
#include "core/core_types.h"

#include <string>

#include "core/type_registry.h"

namespace Korvex::Core::Runtime::Utils {

void RegisterCoreTypes() {
    static bool done = false;
    if (done) return;
    // Set before the loop, so a call arriving while registration is still running returns instead
    // of registering the rows twice.
    done = true;
    struct Entry {
        const char* ns;
        const char* name;
    };
    // Namespaces are written with dots, not the C++ double colons. Names are registered exactly as
    // spelled here, and two that differ by a letter, such as TransformInterpolateProcess and
    // TranformInterpolateProcess, are separate entries.
    static const Entry kTypes[] = {
        {"Korvex.Core.Runtime.Singleton", "Singleton"},
        {"Korvex.Core.Runtime.Singleton", "SerializedSingleton"},
        {"Korvex.Core.Runtime.Singleton", "SingletonAttribute"},
        {"Korvex.Core.Runtime.Singleton", "PrefabAttribute"},
        {"Korvex.Core.Runtime.EventManager", "EventManager"},
        {"Korvex.Core.Runtime.EventManager", "GameEvent"},
        {"Korvex.Core.Runtime.EventManager", "IEventHandler"},
        {"Korvex.Core.Runtime.Process", "Process"},
        {"Korvex.Core.Runtime.Process", "ProcessManager"},
        {"Korvex.Core.Runtime.Process", "ProcessRythmer"},
        {"Korvex.Core.Runtime.Process", "TimedProcess"},
        {"Korvex.Core.Runtime.Process", "InterpolateProcess"},
        {"Korvex.Core.Runtime.Process", "FadeInProcess"},
        {"Korvex.Core.Runtime.Process", "FadeOutProcess"},
        {"Korvex.Core.Runtime.Process", "CountDownProcess"},
        {"Korvex.Core.Runtime.Process", "CountDownProcessPause"},
        {"Korvex.Core.Runtime.Process", "LinearInterpolateProcess"},
        {"Korvex.Core.Runtime.Process", "TransformMoveXProcess"},
        {"Korvex.Core.Runtime.Process", "SpriteFadeProcess"},
        {"Korvex.Core.Runtime.Process", "Vector3InterpolateProcess"},
        {"Korvex.Core.Runtime.Process", "TransformInterpolateProcess"},
        {"Korvex.Core.Runtime.Process", "TransformScaleProcess"},
        {"Korvex.Core.Runtime.Process", "TranformInterpolateProcess"},
        {"Korvex.Core.Runtime.FSM", "FSM"},
        {"Korvex.Core.Runtime.FSM", "FSMState"},
        {"Korvex.Core.Runtime.FSM", "FSMAction"},
        {"Korvex.Core.Runtime.Pool", "FastPool"},
        {"Korvex.Core.Runtime.Pool", "FastPoolManager"},
        {"Korvex.Core.Runtime.Pool", "FPUniversalDespawner"},
        {"Korvex.Core.Runtime.Pool", "MemoryPool"},
        {"Korvex.Core.Runtime.Utils", "TimeUtils"},
        {"Korvex.Core.Runtime.Utils", "NumberConverter"},
        {"Korvex.Core.Runtime.Utils", "MathUtils"},
        {"Korvex.Core.Runtime.Utils", "ReflectionUtils"},
        {"Korvex.Core.Runtime.Utils", "WaitUtils"},
        {"Korvex.Core.Runtime.Utils", "Vector3Utils"},
        {"Korvex.Core.Runtime.Utils", "Vector2Utils"},
        {"Korvex.Core.Runtime.Utils", "DeviceUtils"},
        {"Korvex.Core.Runtime.Utils", "GameHelper"},
        {"Korvex.Core.Runtime.Utils", "IPValidator"},
        {"Korvex.Core.Runtime.Utils", "RuntimeAssetUtils"},
        {"Korvex.Core.Runtime.Utils", "VibrationUtils"},
        {"Korvex.Core.Runtime.WeightedRandomization", "WeightedRandomizer"},
    };
    TypeRegistry& registry = TypeRegistry::Get();
    // The module name is a string_view, so one std::string is built here and reused for each row.
    const std::string module(kCoreModuleFullName);
    // RegisterType takes the name first, while a row starts with the namespace. Both are plain
    // text, so swapping them would still compile.
    for (const Entry& e : kTypes) registry.RegisterType(e.name, e.ns, module);
}

}  // namespace Korvex::Core::Runtime::Utils
