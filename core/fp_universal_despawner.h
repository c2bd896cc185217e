/*
 * Sends its own game object back to a pool after a delay or once its sound or particles have
 * ended. Start looks up the child components once and launches the coroutines; OnFastInstantiate
 * launches them again for a later use, and OnFastDestroy stops them. The timer and the periodic
 * check both end in Despawn, so whichever is due first returns the object.
 */
#pragma once
#include <concepts>
#include <string>

#include "core/fast_pool_manager.h"
#include "core/i_fast_pool_item.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"

namespace Korvex::Core::Runtime::Pool {

// What the despawner asks of the sound and particle components of its object's tree.
template <class A>
concept DespawnAudioSource = std::derived_from<A, platform::Component> && requires(const A& a) {
    { a.isPlaying() } -> std::convertible_to<bool>;
};
template <class P>
concept DespawnParticleSystem = std::derived_from<P, platform::Component> && requires(P& p) {
    { p.IsAlive(true) } -> std::convertible_to<bool>;
    p.Play(true);
    p.Clear(true);
};

// Returns its object to pool `targetPoolID` after `delay` seconds, and/or once the sound or
// the particles of its tree have finished (checked once a second). The layer that owns the
// audio and particle components instantiates it:
//   using EffectDespawner = FPUniversalDespawner<platform::AudioSource, platform::ParticleSystem>;
template <DespawnAudioSource AudioSource, DespawnParticleSystem ParticleSystem>
class FPUniversalDespawner : public platform::Component, public IFastPoolItem {
  public:
    int targetPoolID = 0;
    bool despawnDelayed = false;
    float delay = 0;  // seconds
    bool despawnOnParticlesDead = false;
    bool resetParticleSystem = false;
    bool despawnOnAudioSourceStop = false;

    void Start() override {
        if (despawnDelayed) StartCoroutine(Despawn(delay));
        if (despawnOnAudioSourceStop) {
            aSource = GetComponentInChildren<AudioSource>(true);
            needCheck = true;
        }
        if (despawnOnParticlesDead) {
            pSystem = GetComponentInChildren<ParticleSystem>(true);
            needCheck = true;
        }
        if (needCheck) StartCoroutine(CheckAlive());
    }

    void OnFastInstantiate() override {
        if (despawnDelayed) StartCoroutine(Despawn(delay));
        if (needCheck) StartCoroutine(CheckAlive());
        if (despawnOnParticlesDead && pSystem && resetParticleSystem) pSystem->Play(true);
    }

    void OnFastDestroy() override {
        // Keeps a timer from outliving the use it was started for. With a delay of 10 seconds, an
        // object returned by hand after 4 and spawned at once would otherwise vanish 6 seconds
        // into its next use.
        StopAllCoroutines();
        if (despawnOnParticlesDead && pSystem && resetParticleSystem) pSystem->Clear(true);
    }

  private:
    platform::Routine CheckAlive() {
        for (;;) {
            co_await oneSecond;
            // A component that was not found never counts as finished. The first check comes a
            // full second after the start, so a sound of 2.3 seconds is noticed at about 3.
            const bool soundDone = despawnOnAudioSourceStop && aSource && !aSource->isPlaying();
            const bool particlesDone = despawnOnParticlesDead && pSystem && !pSystem->IsAlive(true);
            // Either one is enough: with both options on, the object goes back when the first of
            // the two ends, even if the other is still running.
            if (soundDone || particlesDone) {
                StartCoroutine(Despawn(0));
                co_return;
            }
        }
    }

    platform::Routine Despawn(float seconds) {
        co_await platform::WaitForSeconds(seconds);
        // Ends the other pending route, so the timer and the check do not both return the object.
        StopAllCoroutines();
        if (FastPoolManager::Instance()) {
            // If no pool has this id yet, one is created with this very object as its template.
            if (FastPool* pool = FastPoolManager::GetPool(targetPoolID, gameObject(), true))
                pool->FastDestroy(gameObject());
        } else {
            platform::Log::Error(
                "FastPoolManager is not present in the scene or being disabled! AutoDespawn will "
                "not working on GameObject " +
                name());
        }
    }

    bool needCheck = false;
    platform::Ref<AudioSource> aSource;
    platform::Ref<ParticleSystem> pSystem;
    static inline const platform::WaitForSeconds oneSecond{1.f};
};

}  // namespace Korvex::Core::Runtime::Pool
