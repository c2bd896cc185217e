#pragma once
#include <string>
#include <vector>

#include "core/singleton_attribute.h"
#include "core/type_name.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace Korvex::Core::Runtime::Singleton {

// A component that exists once and is reached through T::Instance(). The instance is resolved
// in Awake (duplicates removed, a missing one made from the resources store when T declares a
// SingletonAttribute), then Init() runs once on the survivor. Instance() never creates anything.
//
//   class GameManager : public SerializedSingleton<GameManager> {
//   public:
//       static constexpr SingletonAttribute kSingleton{"GameManager", true};
//   protected:
//       void Init() override;
//   };
template <class T>
class Singleton : public platform::Component {
  public:
    // The registered instance, or null (also once the registered one is destroyed).
    static T* Instance() { return _instance.Get(); }

    // The creation step; subclasses do their set-up in Init instead.
    void Awake() final { CreateSingleton(); }

    void CreateSingleton() {
        // A copy brought by a scene that already has the instance (a persistent singleton's
        // scene entered again) removes itself and is never initialised.
        const bool condemned = platform::FindObjectsOfType<T>().size() >= 2;
        if (condemned) platform::Destroy(gameObject());
        GetInstance();
        if (!condemned) Init();
    }

  protected:
    // One-time set-up of the surviving instance.
    virtual void Init() = 0;

  private:
    static void GetInstance() {
        if (_instance) return;
        const std::string& typeName = Utils::TypeFullName<T>();
        std::vector<T*> found = platform::FindObjectsOfType<T>();
        if (found.empty()) {
            _instance = MakeFromResources(typeName);
            return;
        }
        _instance = found.front();
        if (found.size() > 1) {
            platform::Log::Warning("There is more than one instance of Singleton of type \"" +
                                   typeName + "\". Keeping the first. Destroying the others.");
            std::vector<platform::Ref<platform::GameObject>> others;
            for (size_t i = 1; i < found.size(); ++i) others.emplace_back(found[i]->gameObject());
            for (auto& other : others)
                if (platform::GameObject* go = other.Get()) platform::DestroyImmediate(go);
        }
        if constexpr (HasSingletonAttribute<T>) {
            if (T::kSingleton.IsDontDestroy) {
                if (T* instance = _instance.Get())
                    platform::DontDestroyOnLoad(instance->gameObject());
            }
        }
    }

    static platform::Ref<T> MakeFromResources(const std::string& typeName) {
        if constexpr (!HasSingletonAttribute<T>) {
            platform::Log::Error(typeName +
                                 "class does not have SingletonAttribute ! Please add "
                                 "SingletonAttribute for " +
                                 typeName);
            return {};
        } else {
            const SingletonAttribute& attribute = T::kSingleton;
            if (attribute.Name.empty()) {
                platform::Log::Error("Cannot find prefab of " + typeName);
                return {};
            }
            platform::GameObject* prefab =
                platform::Resources::TryLoad(std::string(attribute.Name));
            if (!prefab) {
                platform::Log::Error("Cannot find prefab of " + typeName + "! Put prefab of" +
                                     typeName + " into Resources folder");
                return {};
            }
            // The clone's own Awake registers it and applies the persistence flag.
            platform::GameObject* clone = platform::Instantiate(prefab);
            if (!clone) return {};
            clone->SetName(typeName);
            return platform::Ref<T>(clone->GetComponent<T>());
        }
    }

    static inline platform::Ref<T> _instance;
};

}  // namespace Korvex::Core::Runtime::Singleton
