/*
 * Keeps modules and types in deques and links them by pointer: a type points to its module, and
 * the module lists its types. Registering a type goes through its module first, which is created
 * on demand, and lookups walk the modules in registration order. The links stay valid because
 * appending to a deque moves no existing element.
 */
#include "core/type_registry.h"

namespace Korvex::Core::Runtime::Utils {
namespace {

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    const size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string TypeRegistry::Module::ShortName() const {
    return FullName.substr(0, FullName.find(','));
}

std::string TypeRegistry::Type::FullName() const {
    return Namespace.empty() ? Name : Namespace + "." + Name;
}

std::string TypeRegistry::Type::AssemblyQualifiedName() const {
    return FullName() + ", " + (module ? module->FullName : std::string());
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::Module& TypeRegistry::RegisterModule(const std::string& fullName,
                                                   const std::vector<std::string>& resources) {
    // Counts up even when the module already exists, and so also for each RegisterType call, which
    // passes through here.
    ++generation_;
    for (Module& m : modules_)
        if (m.FullName == fullName) {
            m.ManifestResourceNames.insert(m.ManifestResourceNames.end(), resources.begin(),
                                           resources.end());
            return m;
        }
    modules_.push_back(Module{fullName, resources, {}});
    return modules_.back();
}

TypeRegistry::Type& TypeRegistry::RegisterType(const std::string& name, const std::string& ns,
                                               const std::string& moduleFullName) {
    Module& module = RegisterModule(moduleFullName);
    // The module's list holds const pointers, but they point at non-const elements of types_, so
    // casting the const away is valid.
    for (const Type* t : module.Types)
        if (t->Name == name && t->Namespace == ns) return const_cast<Type&>(*t);
    types_.push_back(Type{name, ns, &module, {}, {}});
    module.Types.push_back(&types_.back());
    return types_.back();
}

std::vector<const TypeRegistry::Module*> TypeRegistry::Modules() const {
    std::vector<const Module*> out;
    for (const Module& m : modules_) out.push_back(&m);
    return out;
}

const TypeRegistry::Type* TypeRegistry::FindByQualifiedName(const std::string& qualified) const {
    // Splits at the first comma only, since the module's full name has commas of its own: "A.B,
    // Mod, Version=1" gives "A.B" and "Mod, Version=1".
    const size_t comma = qualified.find(',');
    if (comma == std::string::npos) return nullptr;
    const std::string typeName = Trim(qualified.substr(0, comma));
    const std::string moduleName = Trim(qualified.substr(comma + 1));
    for (const Module& m : modules_) {
        if (m.FullName != moduleName) continue;
        for (const Type* t : m.Types)
            if (t->FullName() == typeName) return t;
    }
    return nullptr;
}

}  // namespace Korvex::Core::Runtime::Utils
