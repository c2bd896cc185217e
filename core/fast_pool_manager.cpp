/*
 * Keeps a map from integer keys to shared pools and serves the static calls through the one
 * registered manager. Awake claims that role and moves the predefined records into the map, so
 * lookups find nothing before it has run. Later pools come from CreatePool, which hands back a
 * pool already under the key and otherwise stores a new one through Register. The map shares
 * ownership while callers get raw pointers, so a pointer must not be kept past the removal of its
 * pool.
 */
#include "core/fast_pool_manager.h"

#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::Pool {

void FastPoolManager::Awake() {
    if (instance_) {
        // Its own pools would have no root and no registry to live in: they are dropped.
        platform::Log::Error(
            "You cannot have more than one instance of FastPoolManager in the scene!");
        predefinedPools.clear();
        return;
    }
    instance_ = this;
    // Set before the loop, because Init receives this transform as the root of each pool.
    curTransform = transform();
    pools.clear();
    for (FastPool& record : predefinedPools) {
        auto pool = std::make_shared<FastPool>(std::move(record));
        // A record that fails Init is skipped alone; the remaining ones are still registered.
        if (!pool->Init(curTransform.Get())) continue;
        // The first record with an id keeps it: of two records with id 7, the second is logged and
        // left out.
        if (pools.count(pool->ID())) {
            platform::Log::Error(
                "FastPoolManager has a several pools with the same ID. Please make sure that all "
                "your pools have unique IDs");
            continue;
        }
        // std::move is only a cast and emplace takes references, so ID() is read while the pointer
        // is still set, whichever argument is evaluated first.
        pools.emplace(pool->ID(), std::move(pool));
    }
    predefinedPools.clear();
}

FastPoolManager* FastPoolManager::Require() {
    FastPoolManager* m = instance_.Get();
    if (!m) platform::Log::Error("FastPoolManager is not present in the scene!");
    return m;
}

FastPool* FastPoolManager::Register(int id, std::shared_ptr<FastPool> pool) {
    FastPool* raw = pool.get();
    // Assignment would replace a pool already under this id, so both CreatePool overloads look the
    // id up before they get here.
    pools[id] = std::move(pool);
    return raw;
}

FastPool* FastPoolManager::CreatePool(platform::GameObject* prefab, bool warmOnLoad,
                                      int preloadCount, int capacity) {
    if (!prefab) {
        platform::Log::Error("Creating pool with null object");
        return nullptr;
    }
    FastPoolManager* m = Require();
    if (!m) return nullptr;
    const int id = int(prefab->InstanceId());
    // An existing pool comes back with its own settings. Asking for capacity 10 when the pool was
    // made with 0 leaves it unlimited.
    if (auto it = m->pools.find(id); it != m->pools.end()) return it->second.get();
    return m->Register(id, std::make_shared<FastPool>(prefab, m->curTransform.Get(), warmOnLoad,
                                                      preloadCount, capacity));
}

FastPool* FastPoolManager::CreatePool(int id, platform::GameObject* prefab, bool warmOnLoad,
                                      int preloadCount, int capacity) {
    if (!prefab) {
        platform::Log::Error("Creating pool with null object");
        return nullptr;
    }
    FastPoolManager* m = Require();
    if (!m) return nullptr;
    if (auto it = m->pools.find(id); it != m->pools.end()) return it->second.get();
    return m->Register(id, std::make_shared<FastPool>(id, prefab, m->curTransform.Get(), warmOnLoad,
                                                      preloadCount, capacity));
}

FastPool* FastPoolManager::GetPool(platform::GameObject* prefab, bool createIfNotExists) {
    return GetPool(prefab, 5, createIfNotExists);
}

FastPool* FastPoolManager::GetPool(platform::GameObject* prefab, int preloadCount, bool) {
    if (!prefab) {
        platform::Log::Error("Trying to get pool for null object");
        return nullptr;
    }
    FastPoolManager* m = Require();
    if (!m) return nullptr;
    if (auto it = m->pools.find(int(prefab->InstanceId())); it != m->pools.end())
        return it->second.get();
    return CreatePool(prefab, true, preloadCount, 0);
}

FastPool* FastPoolManager::GetPool(platform::Component* component, bool createIfNotExists) {
    if (!component) {
        platform::Log::Error("Trying to get pool for null object");
        return nullptr;
    }
    return GetPool(component->gameObject(), 0, createIfNotExists);
}

FastPool* FastPoolManager::GetPool(int id, platform::GameObject* prefab, bool) {
    // FindPool is silent, so a missing manager is reported only once, by CreatePool. With a null
    // prefab, CreatePool logs the null object and returns before it asks for the manager.
    if (FastPool* found = FindPool(id)) return found;
    return CreatePool(id, prefab, true, 0, 0);
}

FastPool* FastPoolManager::FindPool(int id) {
    FastPoolManager* m = instance_.Get();
    if (!m) return nullptr;
    auto it = m->pools.find(id);
    return it == m->pools.end() ? nullptr : it->second.get();
}

void FastPoolManager::CreatPoolIfNotExisted(platform::GameObject* prefab, bool, int preloadCount,
                                            int capacity) {
    if (!prefab) return;
    FastPoolManager* m = Require();
    if (!m || m->pools.count(int(prefab->InstanceId()))) return;
    CreatePool(prefab, true, preloadCount, capacity);
}

void FastPoolManager::DestroyPool(FastPool* pool) {
    if (!pool) return;
    // Must come before the erase, which may release the last owner and delete the pool. Callers
    // should treat their pointer as dead afterwards.
    pool->ClearCache();
    if (FastPoolManager* m = instance_.Get()) {
        auto it = m->pools.find(pool->ID());
        // Comparing the pointer keeps a pool that was never registered from removing another one
        // that holds the same id.
        if (it != m->pools.end() && it->second.get() == pool) m->pools.erase(it);
    }
}

platform::Routine FastPoolManager::CoDestroyPoolSlowly() {
    // The routine is suspended across frames while the map may change. The copied pointers keep
    // the iteration valid and each pool alive until the routine ends.
    std::vector<std::shared_ptr<FastPool>> order;
    for (auto& [id, pool] : pools) order.push_back(pool);
    for (auto& pool : order) co_await pool->CoClearCache();
}

}  // namespace Korvex::Core::Runtime::Pool
