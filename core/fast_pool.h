#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/pool_item_notification_type.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"

namespace Korvex::Core::Runtime::Pool {

// Recycles copies of one template object: FastDestroy deactivates an object onto a stack,
// FastInstantiate hands the last one out again (or clones a new one when the stack is empty).
// Main thread only. Lives as long as its manager's scene.
class FastPool : public std::enable_shared_from_this<FastPool> {
  public:
    // A record to fill and pass to FastPoolManager's predefined pools (Init runs there).
    FastPool() = default;
    FastPool(platform::GameObject* prefab, platform::Transform* rootTransform, bool warmOnLoad,
             int preloadCount, int capacity);
    // Keyed by `id` instead of the template's instance id.
    FastPool(int id, platform::GameObject* prefab, platform::Transform* rootTransform,
             bool warmOnLoad, int preloadCount, int capacity);

    int ID() const { return id_; }
    bool IsValid() const { return isValid_; }
    // The template's name.
    const std::string& Name() const;
    // Objects on the stack now.
    int Cached() const { return int(cache.size()); }
    int CachedInternal() const { return cached_internal; }

    platform::Ref<platform::GameObject> sourcePrefab;
    // Most objects kept cached; 0: no limit.
    int Capacity = 0;
    // Objects made and cached by Init; also the stack's initial capacity.
    int PreloadCount = 0;
    PoolItemNotificationType NotificationType = PoolItemNotificationType::None;
    // Clone from an inactive copy of the template kept in the scene.
    bool WarmOnLoad = true;
    // Cached objects move under the pool's root.
    bool ParentOnCache = false;
    bool useCustomID = false;
    int customID = -1;

    // Error and false without a template.
    bool Init(platform::Transform* rootTransform);
    platform::GameObject* MakeClone(const glm::vec3& position, const glm::quat& rotation,
                                    platform::Transform* parent);
    platform::GameObject* FastInstantiate(platform::Transform* parent = nullptr);
    // A cached object, else a new clone, at local position and rotation (under `parent` when
    // given). Cached objects destroyed behind the pool's back are skipped with a warning.
    platform::GameObject* FastInstantiate(const glm::vec3& position, const glm::quat& rotation,
                                          platform::Transform* parent = nullptr);
    template <class T>
    T* FastInstantiate(platform::Transform* parent = nullptr) {
        platform::GameObject* go = FastInstantiate(parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FastInstantiate(const glm::vec3& position, const glm::quat& rotation,
                       platform::Transform* parent = nullptr) {
        platform::GameObject* go = FastInstantiate(position, rotation, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Caches the object (deactivated), or destroys it when the cache is at Capacity.
    void FastDestroy(platform::GameObject* sceneObject);
    template <class T>
    void FastDestroy(T* component) {
        FastDestroy(component ? component->gameObject() : nullptr);
    }
    // Destroys every cached object now.
    void ClearCache();
    // Destroys one cached object per frame, at the end of the frame; run by a component.
    platform::Routine CoClearCache();

  private:
    void Notify(platform::GameObject* go, bool instantiated) const;

    int id_ = 0;
    bool isValid_ = false;
    int cached_internal = 0;
    std::vector<platform::Ref<platform::GameObject>> cache;  // a stack: last in, first out
    platform::Ref<platform::Transform> parentTransform;
    std::string name_;
    static inline const platform::WaitForEndOfFrame waitEndFrame{};
};

}  // namespace Korvex::Core::Runtime::Pool
