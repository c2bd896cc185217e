#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"

namespace platform {

class Engine;

// The one tween engine: advances every running tween once per frame (step 5, after routines),
// on scaled or real time. Tweens live in a pool of records reused through a free list, so once
// the pool has grown to the game's peak, starting a tween allocates nothing.
// Made by whoever builds the engine (the app, a test); registers itself and is reached through
// Current() while it lives.
class TweenEngine final : public EngineSystem {
  public:
    // `reserve`: records made up front.
    explicit TweenEngine(Engine& engine, size_t reserve = 256);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine made last and still alive, or null.
    static TweenEngine* Current();

    int SystemOrder() const override { return 0; }
    void AfterRoutines() override;
    // Advances every tween by these seconds of game and real time (what AfterRoutines does with
    // the frame's times).
    void Advance(float scaledSeconds, float realSeconds);

    // Running tweens (delayed ones included).
    size_t ActiveCount() const { return live_; }
    size_t PoolSize() const { return records_.size() - 1; }

    // Special paths used by the shortcuts: a rotation that takes the shortest way (quaternions
    // packed x, y, z, w), and a punch that swings around the start value and returns to it.
    Tween StartRotation(Tween::Getter getter, Tween::Setter setter, const glm::vec4& endQuat,
                        float duration);
    Tween StartPunch(Tween::Getter getter, Tween::Setter setter, const glm::vec4& punch,
                     float duration, int vibrato, float elasticity);

  private:
    friend class Tween;
    enum class Kind : uint8_t { Value, Rotation, Punch };
    struct Id {
        uint64_t hash = 0;
        uint8_t kind = 0;  // 0 none, 1 text, 2 number
        bool operator==(const Id&) const = default;
    };
    struct Record {
        uint32_t generation = 1;
        bool inUse = false, dead = false, started = false, ignoreTimeScale = false;
        bool relative = false, hasCurve = false, hasTarget = false;
        Kind kind = Kind::Value;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1, loopsDone = 0;
        float duration = 0, elapsed = 0, delay = 0;
        EaseParams easeParams;
        int vibrato = 10;
        float elasticity = 1;
        glm::vec4 from{0}, to{0};
        Id id;
        detail::RefBase target;
        Tween::Getter getter;
        Tween::Setter setter;
        Tween::Callback onUpdate, onComplete;
        AnimationCurve curve;
    };

    Tween Start(Tween::Getter getter, Tween::Setter setter, const glm::vec4& end, float duration);
    Record* Find(uint32_t index, uint32_t generation);
    bool TargetAlive(const Record& r) const;
    void Begin(Record& r);
    glm::vec4 ValueAt(const Record& r, float t) const;
    // Kill: gone, nothing more. Complete: shows its end value, runs its completion, gone.
    // Natural: it reached its end this step; runs its completion, gone.
    enum class FinishMode : uint8_t { Kill, Complete, Natural };
    void Finish(uint32_t index, FinishMode mode);
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Compact();

    Engine& engine_;
    std::vector<Record> records_;  // slot 0 unused: a handle of 0 is null
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;  // indices in start order
    size_t live_ = 0;
    bool needsCompact_ = false;
    SystemRegistration<TweenEngine> current_;
};

}  // namespace platform
