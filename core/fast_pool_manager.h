#pragma once
#include <map>
#include <memory>
#include <vector>

#include "core/fast_pool.h"
#include "platform/engine/component.h"

namespace Korvex::Core::Runtime::Pool {

// The scene's registry of pools, keyed by template instance id or custom id; its transform is
// the root of every pool. The static operations act on the one manager (Instance); without a
// manager they log an error and return null.
class FastPoolManager : public platform::Component {
  public:
    FastPoolManager() = default;
    // A copy keeps the predefined pools to set up, not the live ones.
    FastPoolManager(const FastPoolManager& other)
        : Component(other), predefinedPools(other.predefinedPools) {}

    static FastPoolManager* Instance() { return instance_.Get(); }

    // Pools set up with the scene; registered (and emptied) when the manager wakes.
    std::vector<FastPool> predefinedPools;
    const std::map<int, std::shared_ptr<FastPool>>& Pools() const { return pools; }

    void Awake() override;

    static FastPool* CreatePool(platform::GameObject* prefab, bool warmOnLoad = true,
                                int preloadCount = 0, int capacity = 0);
    static FastPool* CreatePool(int id, platform::GameObject* prefab, bool warmOnLoad = true,
                                int preloadCount = 0, int capacity = 0);
    template <class T>
    static FastPool* CreatePoolC(T* component, bool warmOnLoad = true, int preloadCount = 0,
                                 int capacity = 0) {
        return component ? CreatePool(component->gameObject(), warmOnLoad, preloadCount, capacity)
                         : nullptr;
    }
    // The template's pool; a missing one is always created (warm, preload 5, no limit), so the
    // flag is not consulted.
    static FastPool* GetPool(platform::GameObject* prefab, bool createIfNotExists = true);
    static FastPool* GetPool(platform::GameObject* prefab, int preloadCount,
                             bool createIfNotExists);
    // The pool of the component's object; created with preload 0.
    static FastPool* GetPool(platform::Component* component, bool createIfNotExists);
    // The pool registered under id, else CreatePool(id, prefab, true, 0, 0).
    static FastPool* GetPool(int id, platform::GameObject* prefab, bool createIfNotExists);
    // A registered pool under id, or null (nothing logged, nothing created).
    static FastPool* FindPool(int id);
    static void CreatPoolIfNotExisted(platform::GameObject* prefab, bool warmOnLoad,
                                      int preloadCount, int capacity);
    // Destroys the pool's cached objects and unregisters it.
    static void DestroyPool(FastPool* pool);
    // Each pool's CoClearCache to the end, one after the other; the pools stay registered.
    platform::Routine CoDestroyPoolSlowly();

  private:
    static FastPoolManager* Require();
    FastPool* Register(int id, std::shared_ptr<FastPool> pool);

    static inline platform::Ref<FastPoolManager> instance_;
    std::map<int, std::shared_ptr<FastPool>> pools;
    platform::Ref<platform::Transform> curTransform;
};

}  // namespace Korvex::Core::Runtime::Pool
