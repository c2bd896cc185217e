/*
 * Times an effect's life: enabling it starts a coroutine that ends by handing the object back
 * through FastDestroy. A looping effect, or one with seftDestroy off, gets no timer and stays
 * until other code returns it.
 */
#include "game/flow/effect.h"

#include <glm/gtc/quaternion.hpp>

#include "core/fast_pool_extensions.h"
#include "game/flow/game_manager.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"

namespace game {

void Effect::Awake() {
    rootScale = transform()->localScale();
}

void Effect::OnEnable() {
    if (isLoop || !seftDestroy) return;
    if (trail) trail->Clear();
    StartCoroutine(IeReturn());
}

void Effect::OnDisable() {
    StopEmitting();
}

platform::Routine Effect::IeReturn() {
    co_await platform::WaitForSeconds(waitToDestroyTime);
    if (clearParticle) {
        DestroyEffect();
        co_return;
    }
    // Without clearParticle, particles already in the air get waitToStopTime to finish, so the
    // life is the sum of both waits.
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
    transform()->SetParent(nullptr);
    // Stays null without a GameManager or a name for this type; FastDestroy is called even then.
    platform::GameObject* source = nullptr;
    if (GameManager* gm = GameManager::Instance()) {
        const auto& names = gm->objectPool.effects;
        const size_t i = size_t(effectType);
        if (i < names.size()) source = platform::Resources::TryLoad(names[i]);
    }
    Korvex::Core::Runtime::Pool::FastPoolExtensions::FastDestroy(gameObject(), source);
}

// The shortest rotation from +Y to the given direction; (0, 1, 0) gives no rotation. The vector
// must not be zero, as normalizing it would give NaN.
void Effect::SetInfo(const glm::vec3& upDirection) {
    const glm::vec3 up = glm::normalize(upDirection);
    transform()->SetRotation(glm::quat(glm::vec3(0.f, 1.f, 0.f), up));
}

}  // namespace game
