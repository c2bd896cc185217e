/*
 * Runs a particle pool on the CPU, with the living particles packed into its first count_ entries.
 * Update starts any pending auto-play and then calls Simulate, which ages and moves the living
 * before it emits new ones, so a particle first moves on the step after its birth. Bursts and the
 * steady rate both end in SpawnOne, which draws its random numbers from the per-system rng_. Play,
 * Stop and Clear change only counters and flags, through ForTree when children are included.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/component_registry.h"

namespace platform {

namespace {
// Xorshift step on the caller's state. Keeping the top 24 bits lets a float hold the value
// exactly, so the result stays below 1.
float Next01(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return float(s >> 8) / float(1u << 24);
}
}  // namespace

ParticleSystem::~ParticleSystem() {
    ComponentRegistry<ParticleSystem>::Remove(this);
}
void ParticleSystem::OnDisable() {
    ComponentRegistry<ParticleSystem>::Remove(this);
}

void ParticleSystem::Awake() {
    rng_ ^= InstanceId() * 2654435761u;
    // Zero is a fixed point of xorshift: every later number would be 0.
    if (rng_ == 0) rng_ = 1;
    Reserve();
}

// Auto-play waits for the first frame after enabling, so settings made right after
// AddComponent apply, and a pooled effect plays again each time it is taken out.
void ParticleSystem::OnEnable() {
    ComponentRegistry<ParticleSystem>::Add(this);
    autoPlayPending_ = playOnAwake;
}

void ParticleSystem::Reserve() {
    maxParticles = std::max(maxParticles, 1);
    if (int(pool_.size()) != maxParticles) {
        pool_.resize(size_t(maxParticles));
        // Shrinking keeps the front of the pool: with 120 alive and a new maximum of 50, the first
        // 50 survive.
        count_ = std::min(count_, maxParticles);
    }
}

template <class F>
static void ForTree(ParticleSystem* self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    std::vector<ParticleSystem*> all;
    self->gameObject()->GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* p : all) f(p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(this, withChildren, [](ParticleSystem* p) {
        p->Reserve();
        p->playing_ = true;
        p->time_ = 0.f;
        p->emitDebt_ = 0.f;
        p->nextBurst_ = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForTree(this, withChildren, [behavior](ParticleSystem* p) {
        p->playing_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p->count_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(this, withChildren, [](ParticleSystem* p) { p->count_ = 0; });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || count_ > 0) return true;
    if (!withChildren) return false;
    for (Transform* child : transform()->children())
        for (auto& c : child->gameObject()->components())
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
                if (p->IsAlive(true)) return true;
    // Grandchildren without a system on the child itself.
    for (Transform* child : transform()->children())
        if (!child->gameObject()->GetComponent<ParticleSystem>())
            if (auto* p = child->gameObject()->GetComponentInChildren<ParticleSystem>(true))
                if (p->IsAlive(true)) return true;
    return false;
}

void ParticleSystem::Emit(int n) {
    Reserve();
    for (int i = 0; i < n; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    // A full pool drops the new particle; no living one is replaced.
    if (count_ >= int(pool_.size())) return;
    Particle& p = pool_[size_t(count_++)];
    glm::vec3 dir;
    if (shape == Shape::Sphere) {
        // A uniform z with a uniform angle spreads directions evenly over the sphere, without
        // crowding at the poles.
        const float z = Next01(rng_) * 2.f - 1.f, a = Next01(rng_) * glm::two_pi<float>();
        const float r = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    } else {
        // The clamp stops short of 90 degrees, where the tangent blows up. At 25 degrees spread is
        // about 0.466.
        const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
        // The square root spreads points evenly over the disc's area; without it they would bunch
        // at the centre.
        const float a = Next01(rng_) * glm::two_pi<float>(), r = std::sqrt(Next01(rng_)) * spread;
        dir = glm::normalize(glm::vec3(r * std::cos(a), r * std::sin(a), 1.f));
    }
    const glm::vec3 offset = dir * shapeRadius * Next01(rng_);
    if (worldSpace) {
        const Transform* t = transform();
        p.position = t->TransformPoint(offset);
        p.velocity = t->TransformDirection(dir) * startSpeed;
    } else {
        p.position = offset;
        p.velocity = dir * startSpeed;
    }
    p.age = 0.f;
    // The floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    const glm::vec3 g(0.f, -9.81f * gravityModifier, 0.f);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, and i stays put so that one is stepped too.
            // Order in the pool is not kept.
            p = pool_[size_t(--count_)];
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    time_ += dt;
    // Bursts must be sorted by time, since one that is not yet due holds back those after it.
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
        Emit(bursts[nextBurst_++].count);
    // Fractions carry over between frames: at 10 per second and 0.016 s steps the debt grows by
    // 0.16, so the seventh step reaches 1.12, spawns one and leaves 0.12.
    emitDebt_ += rateOverTime * dt;
    while (emitDebt_ >= 1.f) {
        emitDebt_ -= 1.f;
        SpawnOne();
    }
    if (time_ >= duration) {
        if (loop) {
            // Keeps the overshoot so cycles do not drift: 1.05 s into a 1 s cycle becomes 0.05 s.
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playOnAwake) Play(false);
    }
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return startSize * glm::mix(1.f, endSizeMultiplier, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

}  // namespace platform
