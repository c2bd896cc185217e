/*
 * Throws a burst of coin images around a source and tweens each to the destination. flying_ goes
 * up as a coin is made and down when its tween completes, which also destroys the coin.
 */
#include "game/screens/particle_attractor.h"

#include "platform/canvas/image.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/tween/transform_tweens.h"

namespace game {

using platform::GameObject;

void ParticleAttractor::SpawnReward(platform::Transform* source) {
    if (!source) return;
    const glm::vec3 from = source->position();
    // Without a destination the coins only fall back from their jittered start to the source.
    const glm::vec3 to = destination ? destination->transform()->position() : from;
    platform::Ref<ParticleAttractor> self(this);
    for (int i = 0; i < coinCount; ++i) {
        GameObject* coin = GameObject::Create("Coin", transform());
        auto* rt = coin->AddComponent<platform::RectTransform>();
        rt->sizeDelta = glm::vec2(64.f);
        auto* img = coin->AddComponent<platform::Image>();
        img->sprite = platform::Sprite::Icon("coin");
        img->color = {1.f, 0.8f, 0.15f, 1.f};
        img->raycastTarget = false;
        const glm::vec2 jitter = platform::Random::InsideUnitCircle() * 90.f;
        coin->transform()->SetPosition(from + glm::vec3(jitter, 0.f));
        ++flying_;
        // With 12 coins and a spread of 0.6 s, coin 1 leaves at 0.05 s and coin 11 at 0.55 s.
        const float delay = spread * float(i) / float(std::max(coinCount, 1));
        platform::Ref<GameObject> ref(coin);
        platform::TweenPosition(coin->transform(), to, flightTime)
            .SetDelay(delay)
            .SetEase(platform::Ease::InQuad)
            .SetIgnoreTimeScale()
            .OnComplete([self, ref] {
                // This runs after the delay and flight, so each Ref is tested before use.
                if (self) --self->flying_;
                if (ref) platform::Destroy(ref.Get());
            });
    }
}

}  // namespace game
