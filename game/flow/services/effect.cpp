/*
 * Takes a pooled effect from spawn to return. OnEnable resets the scale and starts IeReturn, which
 * waits, stops the particles and gives the object back through DestroyEffect. OnDisable also stops
 * emission, so an effect switched off early does not keep its trail.
 */
#include "game/flow/services/effect.h"

#include <glm/gtc/quaternion.hpp>

#include "game/flow/data/object_pool.h"
#include "game/flow/services/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace game {

void Effect::Awake() {
    rootScale = transform()->localScale();
}

void Effect::OnEnable() {
    // A reused copy may have been scaled by its last spawner.
    transform()->SetLocalScale(rootScale);
    // Without the timer, an effect stays until something else calls DestroyEffect.
    if (isLoop || !seftDestroy) return;
    if (trail) trail->Clear();
    StartCoroutine(IeReturn());
}

void Effect::OnDisable() {
    StopEmitting();
}

platform::Routine Effect::IeReturn() {
    co_await platform::WaitForSeconds(waitToDestroyTime);
    // With the default times a fading effect returns after 1 + 0.5 = 1.5 seconds, a clearing one
    // after 1.
    if (clearParticle) {
        DestroyEffect();
        co_return;
    }
    StopEmitting();
    co_await platform::WaitForSeconds(waitToStopTime);
    DestroyEffect();
}

void Effect::StopEmitting() {
    if (platform::ParticleSystem* ps = particleSystem.Get())
        ps->Stop(true, clearParticle ? platform::ParticleSystem::StopBehavior::StopEmittingAndClear
                                     : platform::ParticleSystem::StopBehavior::StopEmitting);
    if (trail) trail->Clear();
}

void Effect::DestroyEffect() {
    // Detached first, so that destroying the former parent cannot take the pooled object with it.
    transform()->SetParent(nullptr);
    if (!templateName.empty())
        ObjectPool::Destroy(templateName, gameObject());
    else if (GameManager* gm = GameManager::Instance())
        gm->objectPool.DestroyEffect(effectType, gameObject());
    else
        platform::Destroy(gameObject());
}

void Effect::SetInfo(const glm::vec3& upDirection) {
    const glm::vec3 up = glm::normalize(upDirection);
    // Shortest turn from +y to the direction, which must not be zero: normalising a zero vector
    // gives no valid rotation.
    transform()->SetRotation(glm::quat(glm::vec3(0.f, 1.f, 0.f), up));
}

// The pool's spawner of effects lives beside the effect it returns: the pool's table is data,
// below the services.
Effect* ObjectPool::InstantiateEffect(EffectType type, const glm::vec3& position) const {
    platform::GameObject* go = Instantiate(EffectName(type), position);
    return go ? go->GetComponent<Effect>() : nullptr;
}

}  // namespace game
