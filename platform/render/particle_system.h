#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/component.h"

namespace platform {

// Emitted particles simulated on game time, drawn as camera-facing soft discs. Play, Stop and
// IsAlive act on child particle systems too unless told otherwise. Particles live in a buffer
// sized once to maxParticles, so a running system allocates nothing.
class ParticleSystem : public Component {
  public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class Shape { Sphere, Cone };  // cone opens along the object's +z
    struct Burst {
        float time = 0.f;  // seconds after Play
        int count = 10;
    };

    // Main settings (set before Play; changes apply to new particles).
    float duration = 1.f;  // seconds of one emission cycle
    bool loop = false;
    bool playOnAwake = true;    // starts on the first frame after the object becomes active
    float startLifetime = 1.f;  // seconds
    float startSpeed = 3.f;     // metres per second
    float startSize = 0.2f;     // metres
    glm::vec4 startColor{1.f, 0.8f, 0.3f, 1.f};
    glm::vec4 endColor{1.f, 0.3f, 0.1f, 0.f};  // colour at the end of life (blended linearly)
    float endSizeMultiplier = 1.f;
    float gravityModifier = 0.f;  // times 9.81 m/s² downwards
    bool worldSpace = true;       // particles stay where they were emitted when the object moves
    int maxParticles = 200;
    float rateOverTime = 10.f;  // particles per second while emitting
    std::vector<Burst> bursts;
    Shape shape = Shape::Cone;
    float shapeRadius = 0.1f;  // metres
    float shapeAngle = 25.f;   // cone half-angle, degrees
    bool useUnscaledTime = false;
    // The largest a particle is drawn, as a share of the screen's height: a puff right at the
    // camera would otherwise fill the screen many times over.
    float maxParticleSize = 0.5f;

    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };

    // Starts emitting from the beginning of a cycle.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Removes the living particles, keeps emitting state.
    void Clear(bool withChildren = true);
    // Emitting or with living particles (children included by default).
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && count_ == 0; }
    void Emit(int count);
    int particleCount() const { return count_; }
    // Advances by `dt` seconds (the component does this itself each frame).
    void Simulate(float dt);

    // Living particles, for the renderer (world or local space per worldSpace).
    const Particle* particles() const { return pool_.data(); }
    // Colour and size of a particle from its age.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    ~ParticleSystem() override;
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Reserve();
    void SpawnOne();
    std::vector<Particle> pool_;  // size maxParticles, first count_ alive
    int count_ = 0;
    bool playing_ = false;
    bool autoPlayPending_ = false;
    float time_ = 0.f;  // seconds into the current cycle
    float emitDebt_ = 0.f;
    size_t nextBurst_ = 0;
    uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace platform
