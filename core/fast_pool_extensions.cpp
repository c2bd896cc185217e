/*
 * Static shortcuts that turn a template, a component or a pool id into a pool and pass the call on
 * to it. Spawning returns null when no pool can be had. Returning always ends in the overload that
 * takes a pool, the one place that decides what happens to an object without one. Nothing is kept
 * here between calls, since the pools belong to the manager.
 */
#include "core/fast_pool_extensions.h"

#include "core/fast_pool_manager.h"
#include "platform/engine/engine.h"

namespace Korvex::Core::Runtime::Pool {

platform::GameObject* FastPoolExtensions::FastInstantiate(platform::GameObject* sourcePrefab,
                                                          platform::Transform* parentTransform) {
    FastPool* pool = FastPoolManager::GetPool(sourcePrefab, true);
    return pool ? pool->FastInstantiate(parentTransform) : nullptr;
}

platform::GameObject* FastPoolExtensions::FastInstantiate(platform::GameObject* sourcePrefab,
                                                          const glm::vec3& position,
                                                          const glm::quat& rotation,
                                                          platform::Transform* parentTransform) {
    FastPool* pool = FastPoolManager::GetPool(sourcePrefab, true);
    return pool ? pool->FastInstantiate(position, rotation, parentTransform) : nullptr;
}

platform::GameObject* FastPoolExtensions::FastInstantiate(platform::GameObject* sourcePrefab,
                                                          int poolID,
                                                          platform::Transform* parentTransform) {
    // The id decides: a pool already registered under poolID is used whatever template it was made
    // from. sourcePrefab counts only when the pool has to be created.
    FastPool* pool = FastPoolManager::GetPool(poolID, sourcePrefab, true);
    return pool ? pool->FastInstantiate(parentTransform) : nullptr;
}

platform::GameObject* FastPoolExtensions::FastInstantiate(platform::GameObject* sourcePrefab,
                                                          int poolID, const glm::vec3& position,
                                                          const glm::quat& rotation,
                                                          platform::Transform* parentTransform) {
    FastPool* pool = FastPoolManager::GetPool(poolID, sourcePrefab, true);
    return pool ? pool->FastInstantiate(position, rotation, parentTransform) : nullptr;
}

void FastPoolExtensions::FastDestroy(platform::GameObject* objectToDestroy,
                                     platform::GameObject* sourcePrefab) {
    FastDestroy(objectToDestroy, FastPoolManager::GetPool(sourcePrefab, true));
}

void FastPoolExtensions::FastDestroy(platform::GameObject* objectToDestroy,
                                     platform::Component* component) {
    // The pool is keyed by the component's game object, so the component must sit on the template
    // for the object to go back to the template's pool.
    FastDestroy(objectToDestroy, FastPoolManager::GetPool(component, true));
}

void FastPoolExtensions::FastDestroy(platform::GameObject* objectToDestroy, FastPool* pool) {
    if (pool)
        pool->FastDestroy(objectToDestroy);
    else if (objectToDestroy)
        platform::Destroy(objectToDestroy);  // no pool to take it (already logged)
}

// No template is at hand here, so an unknown id cannot create a pool: the lookup yields null and
// the object is destroyed instead of cached.
void FastPoolExtensions::FastDestroy(platform::GameObject* objectToDestroy, int poolID) {
    // Without a pool under that id the lookup logs "Creating pool with null object".
    FastDestroy(objectToDestroy, FastPoolManager::GetPool(poolID, nullptr, true));
}

}  // namespace Korvex::Core::Runtime::Pool
