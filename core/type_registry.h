#pragma once
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvex::Core::Runtime::Utils {

// The program's own run-time type information for the reflection helpers: code modules (full
// name "short, Version=…, Culture=…"), the types they hold, and, for types
// that opt in, accessors of static and instance members. Classes register themselves at
// start-up; records live for the process.
class TypeRegistry {
  public:
    struct Type;

    struct Module {
        std::string FullName;
        std::vector<std::string> ManifestResourceNames;
        std::vector<const Type*> Types;  // in registration order
        // The full name up to its first ",".
        std::string ShortName() const;
    };

    // A value read or written through reflection; an instance is held as a pointer.
    using Value = std::any;

    struct StaticMember {
        bool isProperty = true;
        bool isPublic = true;
        std::function<Value()> get;
    };
    struct InstanceMember {
        bool isProperty = true;
        bool isPublic = true;
        std::function<Value(const Value& instance)> get;
        // False when the value is not of the member's type.
        std::function<bool(const Value& instance, const Value& value)> set;
    };

    struct Type {
        std::string Name;
        std::string Namespace;
        const Module* module = nullptr;
        std::map<std::string, StaticMember> staticMembers;
        std::map<std::string, InstanceMember> instanceMembers;

        // Namespace + "." + Name (Name alone without a namespace).
        std::string FullName() const;
        // FullName + ", " + the module's full name.
        std::string AssemblyQualifiedName() const;
    };

    static TypeRegistry& Get();

    // Finds or adds the module; resources are appended.
    Module& RegisterModule(const std::string& fullName,
                           const std::vector<std::string>& manifestResources = {});
    // Adds a type, or returns the one already registered under that full name in the module.
    Type& RegisterType(const std::string& name, const std::string& ns,
                       const std::string& moduleFullName);

    // Accessors for a registered type T (S is the instance's class).
    template <class S>
    static void AddSingletonProperty(Type& type, const std::string& name, S* (*instance)(),
                                     bool isPublic = true) {
        type.staticMembers[name] = {true, isPublic, [instance]() -> Value {
                                        S* s = instance();
                                        return s ? Value(s) : Value();
                                    }};
    }
    template <class S, class V>
    static void AddField(Type& type, const std::string& name, V S::*field, bool isPublic = true) {
        type.instanceMembers[name] = {false, isPublic,
                                      [field](const Value& inst) -> Value {
                                          S* s = Cast<S>(inst);
                                          return s ? Value(s->*field) : Value();
                                      },
                                      [field](const Value& inst, const Value& v) {
                                          S* s = Cast<S>(inst);
                                          const V* typed = std::any_cast<V>(&v);
                                          if (!s || !typed) return false;
                                          s->*field = *typed;
                                          return true;
                                      }};
    }
    template <class S, class V>
    static void AddProperty(Type& type, const std::string& name, std::function<V(const S&)> get,
                            std::function<void(S&, const V&)> set, bool isPublic = true) {
        type.instanceMembers[name] = {true, isPublic,
                                      [get](const Value& inst) -> Value {
                                          S* s = Cast<S>(inst);
                                          return s && get ? Value(get(*s)) : Value();
                                      },
                                      [set](const Value& inst, const Value& v) {
                                          S* s = Cast<S>(inst);
                                          const V* typed = std::any_cast<V>(&v);
                                          if (!s || !typed || !set) return false;
                                          set(*s, *typed);
                                          return true;
                                      }};
    }

    // Modules in registration order.
    std::vector<const Module*> Modules() const;
    // A type by "FullName,ModuleFullName" (blanks around either part ignored), or null.
    const Type* FindByQualifiedName(const std::string& qualifiedName) const;
    // Changes with every registration, so caches know to reload.
    int Generation() const { return generation_; }

  private:
    template <class S>
    static S* Cast(const Value& inst) {
        if (auto* p = std::any_cast<S*>(&inst)) return *p;
        return nullptr;
    }

    std::deque<Module> modules_;  // stable addresses
    std::deque<Type> types_;
    int generation_ = 0;
};

}  // namespace Korvex::Core::Runtime::Utils
