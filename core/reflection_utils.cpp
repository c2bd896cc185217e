/*
 * Finds registered types by name and reads or writes members of their singletons, all on top of
 * TypeRegistry. The type searches work on a module list kept between calls and reloaded when the
 * registry's generation changes, and they store their hits in typeCache. Singleton access takes
 * two steps: Instance fetches the object from a static member of the type, then FindMember picks
 * the public property or field whose getter or setter is run on that object. A missing type,
 * member or accessor gives null, an empty value or false.
 */
#include "core/reflection_utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "core/core_types.h"
#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::Utils {

void ReflectionUtils::EnsureAssemblies() {
    // Comes first, so that whatever it registers is already counted in the generation read below.
    RegisterCoreTypes();
    // Registering a module is this program's way of loading one, so a change reloads the list.
    const int generation = TypeRegistry::Get().Generation();
    // An empty list is reloaded even when the generation has not changed.
    if (!assemblies.empty() && assembliesGeneration == generation) return;
    assemblies = TypeRegistry::Get().Modules();
    assembliesGeneration = generation;
}

std::vector<const ReflectionUtils::Module*> ReflectionUtils::GetAllAssemblies() {
    EnsureAssemblies();
    return assemblies;
}

// A null module stands for the core module; if that one is not registered, nothing is printed.
void ReflectionUtils::PrintManifestResources(const Module* module) {
    if (!module) {
        EnsureAssemblies();
        for (const Module* m : assemblies)
            if (m->FullName == kCoreModuleFullName) module = m;
    }
    if (!module) return;
    for (const std::string& name : module->ManifestResourceNames) platform::Log::Info(name);
}

const ReflectionUtils::Type* ReflectionUtils::GetTypeByQualifiedName(const std::string& name) {
    try {
        // Only hits are cached, so a name that was missing is searched again and can be found once
        // its module is registered.
        if (auto it = typeCache.find(name); it != typeCache.end()) return it->second;
        EnsureAssemblies();
        // New module names go to the end, so modules seen earlier keep their precedence in both
        // searches below.
        for (const Module* m : assemblies)
            if (std::find(assemblyNames.begin(), assemblyNames.end(), m->FullName) ==
                assemblyNames.end())
                assemblyNames.push_back(m->FullName);
        const TypeRegistry& registry = TypeRegistry::Get();
        const Type* found = nullptr;
        for (const std::string& m : assemblyNames)
            if ((found = registry.FindByQualifiedName(name + "," + m))) break;
        if (!found)
            for (const std::string& m : assemblyNames) {
                // Second try, for names given without their leading namespace: the part of the
                // module name before the first comma is put in front. With a module "Game,
                // Version=1", "Foo" is looked up as "Game.Foo,Game, Version=1".
                const std::string shortName = m.substr(0, m.find(','));
                if ((found = registry.FindByQualifiedName(shortName + "." + name + "," + m))) break;
            }
        if (found) typeCache[name] = found;
        return found;
    } catch (const std::exception& e) {
        // Reached only on an exception; a plain miss returns null without a log entry.
        platform::Log::Error(
            fmt::format("QReflection - Get Type by Qualified Name : Can't find the type "
                        "- {0} - with the exception.",
                        name) +
            e.what());
        return nullptr;
    }
}

// An empty result means that no type matched GetType's search.
std::string ReflectionUtils::GetQualifiedName(const std::string& name,
                                              const std::string& nameSpace) {
    const Type* t = GetType(name, nameSpace);
    return t ? t->AssemblyQualifiedName() : std::string();
}

// Both texts are plain substring tests on the assembly-qualified name, so an empty nameSpace
// matches every type. The first hit in module order, then type order, wins, which makes the result
// depend on registration when several types match.
const ReflectionUtils::Type* ReflectionUtils::GetType(const std::string& name,
                                                      const std::string& nameSpace) {
    EnsureAssemblies();
    for (const Module* m : assemblies)
        for (const Type* t : m->Types) {
            const std::string aqn = t->AssemblyQualifiedName();
            if (aqn.find(name) == std::string::npos || aqn.find(nameSpace) == std::string::npos)
                continue;
            // Stored under the full qualified name, so GetTypeByQualifiedName answers from the
            // cache when given that same text. emplace leaves an existing entry as it is.
            typeCache.emplace(aqn, t);
            return t;
        }
    return nullptr;
}

// Collects each namespace once, in order of first appearance. The list is built on the first call
// for a module pointer; later calls return the stored one without reading the types again.
const std::vector<std::string>& ReflectionUtils::GetNameSpaces(const Module* module) {
    static const std::vector<std::string> none;
    if (!module) return none;
    auto it = nameSpaceCache.find(module);
    if (it != nameSpaceCache.end()) return it->second;
    std::vector<std::string> spaces;
    for (const Type* t : module->Types)
        if (std::find(spaces.begin(), spaces.end(), t->Namespace) == spaces.end())
            spaces.push_back(t->Namespace);
    return nameSpaceCache.emplace(module, std::move(spaces)).first->second;
}

ReflectionUtils::Value ReflectionUtils::Instance(const Type* type, const std::string& singletonName,
                                                 bool singletonIsProperty, BindingFlags flags) {
    // Static is required here, and Public or NonPublic must also match the member's own visibility
    // below: a public member asked for with only Static and NonPublic gives an empty value.
    if (!type || !HasFlag(flags, BindingFlags::Static)) return {};
    auto it = type->staticMembers.find(singletonName);
    if (it == type->staticMembers.end()) return {};
    const TypeRegistry::StaticMember& m = it->second;
    const bool visible =
        m.isPublic ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
    if (!visible || m.isProperty != singletonIsProperty || !m.get) return {};
    return m.get();
}

// type must not be null. Callers come here only after Instance returned a value, which it never
// does for a null type. The binding flags play no part, so a non-public member is not found
// whatever flags were passed.
const TypeRegistry::InstanceMember* ReflectionUtils::FindMember(const Type* type,
                                                                const std::string& name,
                                                                bool isProperty) {
    auto it = type->instanceMembers.find(name);
    if (it == type->instanceMembers.end()) return nullptr;
    const TypeRegistry::InstanceMember& m = it->second;
    return m.isPublic && m.isProperty == isProperty ? &m : nullptr;
}

ReflectionUtils::Value ReflectionUtils::GetSingletonInstance(const Type* type,
                                                             const std::string& singletonName,
                                                             bool singletonIsProperty,
                                                             BindingFlags flags) {
    return Instance(type, singletonName, singletonIsProperty, flags);
}

ReflectionUtils::Value ReflectionUtils::GetSingletonProperty(const Type* type,
                                                             const std::string& singletonName,
                                                             const std::string& propertyName,
                                                             bool singletonIsProperty,
                                                             BindingFlags flags) {
    const Value instance = Instance(type, singletonName, singletonIsProperty, flags);
    if (!instance.has_value()) return {};
    const TypeRegistry::InstanceMember* m = FindMember(type, propertyName, true);
    // A property without a getter reads as an empty value, just like a missing property or a
    // missing singleton.
    return m && m->get ? m->get(instance) : Value();
}

ReflectionUtils::Value ReflectionUtils::GetSingletonField(const Type* type,
                                                          const std::string& singletonName,
                                                          const std::string& fieldName,
                                                          bool singletonIsProperty,
                                                          BindingFlags flags) {
    const Value instance = Instance(type, singletonName, singletonIsProperty, flags);
    if (!instance.has_value()) return {};
    // The false asks for a field, so a property registered under this name is not matched.
    const TypeRegistry::InstanceMember* m = FindMember(type, fieldName, false);
    return m && m->get ? m->get(instance) : Value();
}

bool ReflectionUtils::SetSingletonProperty(const Type* type, const std::string& singletonName,
                                           const std::string& propertyName, const Value& value,
                                           bool singletonIsProperty, BindingFlags flags) {
    const Value instance = Instance(type, singletonName, singletonIsProperty, flags);
    if (!instance.has_value()) return false;
    const TypeRegistry::InstanceMember* m = FindMember(type, propertyName, true);
    // True only if a setter exists and itself reports success; a property registered without one
    // gives false.
    return m && m->set && m->set(instance, value);
}

bool ReflectionUtils::SetSingletonField(const Type* type, const std::string& singletonName,
                                        const std::string& fieldName, const Value& value,
                                        bool singletonIsProperty, BindingFlags flags) {
    // singletonIsProperty describes the static member that holds the singleton, not the field
    // being written, so a field can be set on a singleton exposed as a property.
    const Value instance = Instance(type, singletonName, singletonIsProperty, flags);
    if (!instance.has_value()) return false;
    const TypeRegistry::InstanceMember* m = FindMember(type, fieldName, false);
    return m && m->set && m->set(instance, value);
}

}  // namespace Korvex::Core::Runtime::Utils
