#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "game/flow/data/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace game {

// A pooled visual effect (smoke, a blast, a muzzle flash, an impact): plays while spawned and,
// unless it loops, stops emitting after waitToDestroyTime, lets its particles fade for
// waitToStopTime (or clears them) and returns itself to its template's pool.
class Effect : public platform::Component {
  public:
    platform::Ref<platform::ParticleSystem> particleSystem;
    bool clearParticle = false;   // stopping clears the live particles instead of fading them
    float waitToStopTime = 0.5f;  // seconds of fade-out before returning, when not cleared
    EffectType effectType = EffectType::Smoke;
    bool seftDestroy = true;        // returns itself to its pool
    float waitToDestroyTime = 1.f;  // seconds of play before stopping
    platform::Ref<platform::TrailRenderer> trail;
    bool isLoop = false;       // a looping effect never returns itself
    glm::vec3 rootScale{1.f};  // the template's local scale; every spawn starts from it
    // The template whose pool takes the effect back; empty: the object-pool table's template
    // for effectType.
    std::string templateName;

    EffectType Type() const { return effectType; }
    // Stops the particles (cleared or left to fade) and clears the trail.
    void StopEmitting();
    // Detaches and returns to the pool of the effect's template.
    void DestroyEffect();
    // Points the effect's up axis along `upDirection`.
    void SetInfo(const glm::vec3& upDirection);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    platform::Routine IeReturn();
};

}  // namespace game
