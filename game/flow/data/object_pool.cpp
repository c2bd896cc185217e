/*
 * Hands out copies of named templates from pools and takes them back for reuse, for effects and
 * damage numbers alike. Each request finds its pool through PoolOf by template name, so an object
 * must be given back under the name it was made with.
 */
#include "game/flow/data/object_pool.h"

#include "core/fast_pool_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"

namespace game {
namespace {

using Korvex::Core::Runtime::Pool::FastPool;
using Korvex::Core::Runtime::Pool::FastPoolManager;

FastPool* PoolOf(const std::string& templateName) {
    platform::GameObject* source = platform::Resources::TryLoad(templateName);
    if (!source) return nullptr;
    // Asked on each call, so the manager is created on first need.
    if (!FastPoolManager::Instance())
        platform::GameObject::Create("FastPoolManager")->AddComponent<FastPoolManager>();
    // Nothing is made ahead: a pool grows to the most copies shown at once, then reuses them.
    return FastPoolManager::GetPool(source, 0, true);
}

}  // namespace

// A type past the end of `effects` yields the static string; returning a temporary by reference
// would dangle.
const std::string& ObjectPool::EffectName(EffectType type) const {
    static const std::string none;
    const size_t i = size_t(type);
    return i < effects.size() ? effects[i] : none;
}

platform::GameObject* ObjectPool::Instantiate(const std::string& templateName,
                                              const glm::vec3& position) {
    // Null when the template can't be loaded, so callers must check the result. The quaternion is
    // w first: no rotation.
    FastPool* pool = PoolOf(templateName);
    return pool ? pool->FastInstantiate(position, glm::quat(1.f, 0.f, 0.f, 0.f)) : nullptr;
}

void ObjectPool::Destroy(const std::string& templateName, platform::GameObject* object) {
    if (!object) return;
    // Without a pool to return to, the object is destroyed outright instead of being left in the
    // scene.
    if (FastPool* pool = PoolOf(templateName))
        pool->FastDestroy(object);
    else
        platform::Destroy(object);
}

platform::GameObject* ObjectPool::InstantiateDamage(const glm::vec3& position) const {
    return Instantiate(DamageNumbers, position);
}

void ObjectPool::DestroyEffect(EffectType type, platform::GameObject* object) const {
    Destroy(EffectName(type), object);
}

void ObjectPool::DestroyText(platform::GameObject* object) const {
    Destroy(DamageNumbers, object);
}

}  // namespace game
