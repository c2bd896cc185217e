/*
 * Reuses clones of one prefab instead of creating and destroying them each time. Init records the
 * name and id, optionally makes a warm source, and fills the cache. FastDestroy switches an object
 * off and pushes it onto the cache; FastInstantiate pops the newest live one, or clones the source
 * when none is left. NotificationType decides which components hear of these two steps.
 */
#include "core/fast_pool.h"

#include "core/i_fast_pool_item.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Korvex::Core::Runtime::Pool {
namespace {

// An object already marked for destruction counts as gone, although its reference still resolves.
platform::GameObject* Live(const platform::Ref<platform::GameObject>& ref) {
    platform::GameObject* go = ref.Get();
    return go && !go->IsDestroyPending() ? go : nullptr;
}

// Components may be added by a callback, so the size is re-read.
void NotifyComponents(platform::GameObject* go, bool instantiated) {
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i)
        if (auto* item = dynamic_cast<IFastPoolItem*>(components[i].get())) {
            if (instantiated)
                item->OnFastInstantiate();
            else
                item->OnFastDestroy();
        }
}

// Visits the parent before its children and reads childCount again at each step, since a callback
// may change the hierarchy.
void NotifyTree(platform::GameObject* go) {
    NotifyComponents(go, true);
    platform::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) NotifyTree(t->GetChild(i)->gameObject());
}

}  // namespace

FastPool::FastPool(platform::GameObject* prefab, platform::Transform* rootTransform,
                   bool warmOnLoad, int preloadCount, int capacity)
    : sourcePrefab(prefab), Capacity(capacity), PreloadCount(preloadCount), WarmOnLoad(warmOnLoad) {
    // Init reads PreloadCount, WarmOnLoad and, through FastDestroy, Capacity, so it must run after
    // the members are set.
    Init(rootTransform);
}

FastPool::FastPool(int id, platform::GameObject* prefab, platform::Transform* rootTransform,
                   bool warmOnLoad, int preloadCount, int capacity)
    : sourcePrefab(prefab),
      Capacity(capacity),
      PreloadCount(preloadCount),
      WarmOnLoad(warmOnLoad),
      useCustomID(true),
      customID(id) {
    Init(rootTransform);
}

const std::string& FastPool::Name() const {
    return name_;
}

bool FastPool::Init(platform::Transform* rootTransform) {
    platform::GameObject* prefab = sourcePrefab.Get();
    if (!prefab) {
        platform::Log::Error("Creating pool with null prefab!");
        isValid_ = false;
        return false;
    }
    cached_internal = 0;
    cache.clear();
    cache.reserve(size_t(std::max(PreloadCount, 0)));
    parentTransform = rootTransform;
    name_ = prefab->name();
    // Name and id are taken before a warm source replaces sourcePrefab below, so they remain those
    // of the original prefab.
    id_ = useCustomID ? customID : int(prefab->InstanceId());
    if (WarmOnLoad) {
        platform::GameObject* source =
            MakeClone(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), rootTransform);
        source->SetName(name_ + "_SceneSource");
        source->SetActive(false);
        sourcePrefab = source;
    }
    // Preloading goes through FastDestroy and so obeys Capacity: a PreloadCount of 10 with a
    // Capacity of 4 makes ten clones, caches four and destroys six.
    for (int i = 0; i < PreloadCount; ++i)
        FastDestroy(MakeClone(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), nullptr));
    isValid_ = true;
    return true;
}

platform::GameObject* FastPool::MakeClone(const glm::vec3& position, const glm::quat& rotation,
                                          platform::Transform* parent) {
    platform::GameObject* clone = platform::Instantiate(sourcePrefab.Get(), position, rotation);
    if (clone && parent) clone->transform()->SetParent(parent, false);
    return clone;
}

platform::GameObject* FastPool::FastInstantiate(platform::Transform* parent) {
    return FastInstantiate(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f), parent);
}

platform::GameObject* FastPool::FastInstantiate(const glm::vec3& position,
                                                const glm::quat& rotation,
                                                platform::Transform* parent) {
    while (!cache.empty()) {
        platform::GameObject* go = Live(cache.back());
        // The entry leaves the cache before it is checked, so a dead one is dropped and the loop
        // tries the next.
        cache.pop_back();
        --cached_internal;
        if (!go) {
            platform::Log::Warning("The pool with the " + name_ +
                                   " prefab contains null entry. Don't destroy cached items "
                                   "manually!");
            continue;
        }
        platform::Transform* t = go->transform();
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
        if (parent) t->SetParent(parent, false);
        go->SetActive(true);
        // The object is switched on before its components are told. Only reused objects are
        // notified; a fresh clone is returned below without a call.
        Notify(go, true);
        return go;
    }
    platform::GameObject* clone = MakeClone(position, rotation, parent);
    // The warm source is inactive, so its clone is switched on explicitly.
    if (clone && WarmOnLoad) clone->SetActive(true);
    return clone;
}

void FastPool::FastDestroy(platform::GameObject* sceneObject) {
    if (!sceneObject) {
        platform::Log::Warning("Attempt to destroy a null object");
        return;
    }
    // A Capacity of 0 or less means no limit. With 4, a fifth object is destroyed outright,
    // without a notification.
    if (Capacity > 0 && int(cache.size()) >= Capacity) {
        platform::Destroy(sceneObject);
        return;
    }
    cache.emplace_back(sceneObject);
    ++cached_internal;
    if (ParentOnCache) sceneObject->transform()->SetParent(parentTransform.Get(), false);
    // Components are told before the object is switched off, the reverse of the order in
    // FastInstantiate.
    Notify(sceneObject, false);
    sceneObject->SetActive(false);
}

void FastPool::Notify(platform::GameObject* go, bool instantiated) const {
    switch (NotificationType) {
        case PoolItemNotificationType::None:
            break;
        case PoolItemNotificationType::Interface:
        case PoolItemNotificationType::SendMessage:
            NotifyComponents(go, instantiated);
            break;
        case PoolItemNotificationType::BroadcastMessage:
            // Children are reached on instantiation only; this mode sends nothing when an object
            // returns to the cache.
            if (instantiated) NotifyTree(go);
            break;
    }
}

// Destroys the cached objects without notifying them. Objects in use are untouched, and the pool
// can go on cloning afterwards.
void FastPool::ClearCache() {
    while (!cache.empty()) {
        if (platform::GameObject* go = cache.back().Get()) platform::Destroy(go);
        cache.pop_back();
    }
    cached_internal = 0;
}

// Spreads the work out, destroying at most one object after each wait. Objects returned to the
// pool meanwhile are destroyed too, because the loop looks at the cache anew each time.
platform::Routine FastPool::CoClearCache() {
    // Keeps the pool alive while the routine runs, when it is shared (as the manager's are).
    const std::shared_ptr<FastPool> keep = weak_from_this().lock();
    while (!cache.empty()) {
        co_await waitEndFrame;
        // FastInstantiate or ClearCache may have emptied the cache during the wait, and back() on
        // an empty vector is undefined.
        if (cache.empty()) break;
        if (platform::GameObject* go = cache.back().Get()) platform::Destroy(go);
        cache.pop_back();
    }
    cached_internal = 0;
}

}  // namespace Korvex::Core::Runtime::Pool
