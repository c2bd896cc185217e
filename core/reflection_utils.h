#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/binding_flags.h"
#include "core/type_registry.h"

namespace Korvex::Core::Runtime::Utils {

// Looks types up by name over the type registry, lists a module's namespaces, and reads or
// writes members of a singleton reached through a static member of its type. Caches live for
// the process. Main thread only.
class ReflectionUtils {
  public:
    using Type = TypeRegistry::Type;
    using Module = TypeRegistry::Module;
    using Value = TypeRegistry::Value;

    static constexpr BindingFlags kDefaultSingletonFlags =
        BindingFlags::Static | BindingFlags::Public;

    // Full names of the modules seen by GetTypeByQualifiedName, in discovery order.
    static const std::vector<std::string>& AssemblyNames() { return assemblyNames; }
    static const std::map<std::string, const Type*>& TypeCache() { return typeCache; }

    static std::vector<const Module*> GetAllAssemblies();
    // One log line per embedded resource name of `module` (the core module by default).
    static void PrintManifestResources(const Module* module = nullptr);

    // By "Namespace.Name" in any module, then by "<module short name>.name"; cached by name.
    static const Type* GetTypeByQualifiedName(const std::string& name);
    // The assembly-qualified name of the first type whose one contains both texts, or "".
    static std::string GetQualifiedName(const std::string& name, const std::string& nameSpace);
    static const Type* GetType(const std::string& name, const std::string& nameSpace);
    static const std::vector<std::string>& GetNameSpaces(const Module* module);

    // The static property (singletonIsProperty) or field `singletonName` of type; an empty
    // value when type or member is missing.
    static Value GetSingletonInstance(const Type* type, const std::string& singletonName,
                                      bool singletonIsProperty,
                                      BindingFlags flags = kDefaultSingletonFlags);
    static Value GetSingletonProperty(const Type* type, const std::string& singletonName,
                                      const std::string& propertyName, bool singletonIsProperty,
                                      BindingFlags singletonFlags = kDefaultSingletonFlags);
    static Value GetSingletonField(const Type* type, const std::string& singletonName,
                                   const std::string& fieldName, bool singletonIsProperty,
                                   BindingFlags singletonFlags = kDefaultSingletonFlags);
    // False, writing nothing, when instance or member is missing (or the value's type differs).
    static bool SetSingletonProperty(const Type* type, const std::string& singletonName,
                                     const std::string& propertyName, const Value& value,
                                     bool singletonIsProperty,
                                     BindingFlags singletonFlags = kDefaultSingletonFlags);
    static bool SetSingletonField(const Type* type, const std::string& singletonName,
                                  const std::string& fieldName, const Value& value,
                                  bool singletonIsProperty,
                                  BindingFlags singletonFlags = kDefaultSingletonFlags);

  private:
    static void EnsureAssemblies();
    static const TypeRegistry::InstanceMember* FindMember(const Type* type, const std::string& name,
                                                          bool isProperty);
    static Value Instance(const Type* type, const std::string& singletonName,
                          bool singletonIsProperty, BindingFlags flags);

    static inline std::vector<std::string> assemblyNames;
    static inline std::map<std::string, const Type*> typeCache;
    static inline std::map<const Module*, std::vector<std::string>> nameSpaceCache;
    static inline std::vector<const Module*> assemblies;
    static inline int assembliesGeneration = -1;
};

}  // namespace Korvex::Core::Runtime::Utils
