/*
 * Moves values from a start to an end over time through getter and setter callbacks. A Tween
 * handle finds its record by index and generation, so a handle whose tween has ended quietly does
 * nothing. Advance walks running_, uses up the delay and turns elapsed time into a progress t,
 * which ValueAt turns into the value for the setter. Finish ends a tween but only marks its record
 * dead; Compact, at the end of Advance, returns the slot to free_. That split keeps positions in
 * running_ steady while callbacks start or kill tweens.
 */
#include "platform/tween/tween_engine.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace platform {
namespace {

// Reading the characters as unsigned keeps bytes above 127 from being sign-extended into the upper
// bits before the xor. Ids are stored and compared by this number, so the text need not outlive
// the call.
uint64_t HashText(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The static flag keeps a program that runs without an engine from logging the same error for
// every tween it tries to start.
void NoEngine() {
    static bool warned = false;
    if (!warned) Log::Error("Tween: no TweenEngine is running; the tween was not started");
    warned = true;
}

}  // namespace

// ---- TweenEngine ---------------------------------------------------------------------------

TweenEngine::TweenEngine(Engine& engine, size_t reserve)
    : engine_(engine), current_(engine.world(), this) {
    records_.reserve(reserve + 1);
    records_.resize(reserve + 1);
    free_.reserve(reserve);
    // Pushed from high to low because Start takes from the back: the first tween gets index 1, the
    // next index 2. Slot 0 is left out, since Find treats it as null.
    for (size_t i = reserve; i >= 1; --i) free_.push_back(uint32_t(i));
    running_.reserve(reserve);
    engine_.AddSystem(this);
}

TweenEngine::~TweenEngine() {
    engine_.RemoveSystem(this);
}

TweenEngine* TweenEngine::Current() {
    return CurrentSystem<TweenEngine>();
}

// Finish raises the generation, so an old handle no longer matches even when its slot serves
// another tween. The returned pointer holds only until records_ grows, which a Start can cause.
TweenEngine::Record* TweenEngine::Find(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= records_.size()) return nullptr;
    Record& r = records_[index];
    return r.inUse && !r.dead && r.generation == generation ? &r : nullptr;
}

// Takes a free slot and clears the state an earlier tween left there. The generation is carried
// over, as Finish has already raised it, and an old curve may stay because hasCurve is false. The
// getter is not called yet: it waits for Begin, so the tween starts from the value found once its
// delay is over.
Tween TweenEngine::Start(Tween::Getter getter, Tween::Setter setter, const glm::vec4& end,
                         float duration) {
    if (free_.empty()) {
        // Grow by half again; indices stay valid, handles carry no pointers.
        const size_t old = records_.size();
        // A pool of 257 records grows by 257 / 2 + 16 = 144 to 401.
        const size_t add = old / 2 + 16;
        records_.resize(old + add);
        for (size_t i = records_.size() - 1; i >= old; --i) free_.push_back(uint32_t(i));
        running_.reserve(records_.size());
    }
    const uint32_t index = free_.back();
    free_.pop_back();
    Record& r = records_[index];
    const uint32_t generation = r.generation;
    r.inUse = true;
    r.dead = r.started = r.ignoreTimeScale = r.relative = r.hasCurve = r.hasTarget = false;
    r.kind = Kind::Value;
    r.ease = Ease::OutQuad;
    r.easeParams = {};
    r.loopType = LoopType::Restart;
    r.loops = 1;
    r.loopsDone = 0;
    // Zero, negative and NaN durations all become 0, which Advance treats as a jump to the end.
    r.duration = duration > 0.f ? duration : 0.f;
    r.elapsed = r.delay = 0;
    r.from = glm::vec4(0);
    r.to = end;
    r.id = {};
    r.target = {};
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.onUpdate.Reset();
    r.onComplete.Reset();
    running_.push_back(index);
    ++live_;
    return Tween(index, generation);
}

Tween TweenEngine::StartRotation(Tween::Getter getter, Tween::Setter setter,
                                 const glm::vec4& endQuat, float duration) {
    Tween t = Start(std::move(getter), std::move(setter), endQuat, duration);
    // Set after Start, which resets the kind to Value. The slot is looked up only now because
    // Start may have moved records_.
    records_[t.index_].kind = Kind::Rotation;
    return t;
}

// The `to` field holds the strength of the punch here, not an end value: ValueAt adds it to the
// start as a shrinking offset. The linear ease spaces the swings evenly in time.
Tween TweenEngine::StartPunch(Tween::Getter getter, Tween::Setter setter, const glm::vec4& punch,
                              float duration, int vibrato, float elasticity) {
    Tween t = Start(std::move(getter), std::move(setter), punch, duration);
    Record& r = records_[t.index_];
    r.kind = Kind::Punch;
    r.ease = Ease::Linear;
    r.vibrato = vibrato < 1 ? 1 : vibrato;
    r.elasticity = elasticity < 0.f ? 0.f : (elasticity > 1.f ? 1.f : elasticity);
    return t;
}

// A tween without a target counts as alive. An object waiting to be destroyed already counts as
// gone, so its tweens are killed before the setter could reach it again.
bool TweenEngine::TargetAlive(const Record& r) const {
    if (!r.hasTarget) return true;
    Object* o = detail::ObjectTable::Lookup(r.target.index_, r.target.generation_);
    return o && !o->IsDestroyPending();
}

// Runs once, either when the delay is over or when Finish completes a tween that never started. A
// relative end becomes absolute here: from 3 with to 2 ends at 5. Without a getter the start stays
// zero.
void TweenEngine::Begin(Record& r) {
    r.started = true;
    if (r.getter) r.from = r.getter();
    if (r.relative && r.kind == Kind::Value) r.to += r.from;
}

glm::vec4 TweenEngine::ValueAt(const Record& r, float t) const {
    // A curve replaces the ease. The result is not clamped, so a curve that reaches 1.1 carries a
    // Value tween from 0 to 10 as far as 11.
    const float e = r.hasCurve ? r.curve.Evaluate(t) : EvaluateEase(r.ease, t, r.easeParams);
    switch (r.kind) {
        case Kind::Value:
            return r.from + (r.to - r.from) * e;
        case Kind::Rotation: {
            // The vector is packed x, y, z, w, while the glm::quat constructor takes w first.
            const glm::quat a(r.from.w, r.from.x, r.from.y, r.from.z);
            const glm::quat b(r.to.w, r.to.x, r.to.y, r.to.z);
            // A quaternion and its negative are the same rotation. Negating b when the dot product
            // is below zero picks the one nearer to a.
            const glm::quat q = glm::slerp(a, glm::dot(a, b) < 0.f ? -b : b, e);
            return glm::vec4(q.x, q.y, q.z, q.w);
        }
        case Kind::Punch: {
            // Ends exactly on the start value, without a rounding remainder from the sine.
            if (e >= 1.f) return r.from;
            // Swings `vibrato` times, shrinking linearly; the backswing is scaled by elasticity.
            float s = std::sin(e * float(r.vibrato) * 2.f * std::numbers::pi_v<float>);
            // With vibrato 10 and elasticity 0.5, e = 0.025 gives a sine of 1 and a factor of
            // 0.975, while e = 0.075 gives a sine of -1, halved to -0.5, and a factor of -0.4625.
            if (s < 0.f) s *= r.elasticity;
            return r.from + r.to * (s * (1.f - e));
        }
    }
    return r.to;
}

void TweenEngine::AfterRoutines() {
    Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenEngine::Advance(float scaledSeconds, float realSeconds) {
    // Tweens started by callbacks during this pass wait for the next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = running_[i];
        Record* r = &records_[index];
        if (r->dead) continue;
        if (!TargetAlive(*r)) {
            Finish(index, FinishMode::Kill);
            continue;
        }
        float dt = r->ignoreTimeScale ? realSeconds : scaledSeconds;
        // With time stopped a started tween has nothing to do. One that has not started goes on,
        // so without a delay it begins and shows its first value even at time scale 0.
        if (dt <= 0.f && r->started) continue;
        if (r->delay > 0.f) {
            r->delay -= dt;
            if (r->delay > 0.f) continue;
            // What the step has left after the delay counts as tween time: a delay of 0.25 s and a
            // step of 0.4 s give 0.15 s of progress.
            dt = -r->delay;
            r->delay = 0.f;
        }
        if (!r->started) Begin(*r);
        r->elapsed += dt;
        bool finished = false;
        if (r->duration <= 0.f) {
            finished = r->loops >= 0;
            // Puts the counter where a full run would have ended, so a yoyo tween of 2 loops lands
            // on its start. An endless tween of no duration does not finish; it is set to its end
            // value on each step.
            r->loopsDone = r->loops >= 0 ? r->loops - 1 : 0;
            r->elapsed = 0;
        } else {
            // A tween of 1 s takes 60 steps of 1/60 s although their float sum is a hair short.
            constexpr float kSlack = 1e-5f;
            // One long step can finish several loops: duration 1, loops 3 and elapsed 2.5 leave
            // loopsDone at 2 and elapsed at 0.5. Time beyond the last loop is dropped.
            while (r->elapsed + kSlack >= r->duration) {
                if (r->loops < 0 || r->loopsDone + 1 < r->loops) {
                    ++r->loopsDone;
                    // The slack can end a loop a hair early, and a plain subtraction would then
                    // leave elapsed below zero.
                    r->elapsed = r->elapsed > r->duration ? r->elapsed - r->duration : 0.f;
                } else {
                    r->elapsed = r->duration;
                    finished = true;
                    break;
                }
            }
        }
        float t = r->duration > 0.f ? r->elapsed / r->duration : 1.f;
        // Loops count from 0 and the odd ones run backwards: a quarter of the way into the second
        // loop, t is 0.75.
        if (r->loopType == LoopType::Yoyo && (r->loopsDone & 1)) t = 1.f - t;
        if (r->setter) r->setter(ValueAt(*r, t));
        if (r->onUpdate) {
            r->onUpdate();
            r = &records_[index];  // a callback may have started tweens and grown the pool
            if (r->dead) continue;
        }
        if (finished) Finish(index, FinishMode::Natural);
    }
    if (needsCompact_) Compact();
}

// The dead flag and the new generation are set before the setter or the completion callback runs,
// so a Kill or IsActive on the same handle from inside them finds nothing. Natural skips the
// setter because Advance has just called it with the last value.
void TweenEngine::Finish(uint32_t index, FinishMode mode) {
    Record& r = records_[index];
    if (r.dead) return;
    r.dead = true;
    ++r.generation;
    --live_;
    needsCompact_ = true;
    // The record stays out of the free list until Compact, so callbacks started from here
    // cannot reuse it while it is still being read.
    Tween::Callback done = std::move(r.onComplete);
    const bool complete = mode != FinishMode::Kill;
    // When the target is gone only the end value is left out; the completion callback still runs.
    if (mode == FinishMode::Complete && TargetAlive(r)) {
        if (!r.started) Begin(r);
        float t = 1.f;
        // An even number of yoyo loops ends back at the start: 2 loops complete to t = 0, 3 loops
        // to t = 1. An endless yoyo completes to t = 1.
        if (r.loopType == LoopType::Yoyo && r.loops > 0 && (r.loops % 2 == 0)) t = 0.f;
        if (r.setter) r.setter(ValueAt(r, t));
    }
    // Called through the local because the callback may start tweens and so move the record that r
    // refers to.
    if (complete && done) done();
}

// The count is taken first, so tweens started by completion callbacks are left alone; otherwise
// completing a tween that restarts itself would go on forever. Tweens already dead do not add to
// the result.
template <class Pred>
int TweenEngine::KillWhere(Pred pred, bool complete) {
    int n = 0;
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = running_[i];
        if (records_[index].dead || !pred(records_[index])) continue;
        Finish(index, complete ? FinishMode::Complete : FinishMode::Kill);
        ++n;
    }
    return n;
}

// Live indices keep their start order as they move down to w. Callbacks are reset here and not in
// Finish because a tween can be killed from its own setter or onUpdate, which would then be
// cleared while it runs.
void TweenEngine::Compact() {
    size_t w = 0;
    for (uint32_t index : running_) {
        Record& r = records_[index];
        if (r.dead) {
            r.inUse = false;
            r.getter.Reset();
            r.setter.Reset();
            r.onUpdate.Reset();
            r.onComplete.Reset();
            free_.push_back(index);
        } else {
            running_[w++] = index;
        }
    }
    running_.resize(w);
    needsCompact_ = false;
}

// ---- Tween handle --------------------------------------------------------------------------

Tween Tween::Start(Getter getter, Setter setter, const glm::vec4& end, float duration) {
    TweenEngine* e = TweenEngine::Current();
    if (!e) {
        NoEngine();
        return {};
    }
    return e->Start(std::move(getter), std::move(setter), end, duration);
}

// Declares eng as well as r, because Kill calls the engine itself.
#define BP_TWEEN_RECORD(r)                     \
    TweenEngine* eng = TweenEngine::Current(); \
    auto* r = eng ? eng->Find(index_, generation_) : nullptr

Tween& Tween::SetEase(Ease ease) {
    BP_TWEEN_RECORD(r);
    if (r) {
        r->ease = ease;
        // The latest SetEase wins, so choosing an ease drops an earlier curve.
        r->hasCurve = false;
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    BP_TWEEN_RECORD(r);
    if (r) {
        r->ease = ease;
        r->hasCurve = false;
        r->easeParams.overshoot = overshootOrAmplitude;
        r->easeParams.amplitude = overshootOrAmplitude;
        r->easeParams.period = period;
    }
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    BP_TWEEN_RECORD(r);
    if (r) {
        r->curve = curve;
        r->hasCurve = true;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    BP_TWEEN_RECORD(r);
    // Refused once the tween has begun, since Advance would otherwise halt it midway to wait out
    // the new delay.
    if (r && !r->started) r->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    BP_TWEEN_RECORD(r);
    if (r) {
        // Negative counts mean endless and are stored as -1. Zero is raised to 1, so the tween
        // still plays once.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}
Tween& Tween::SetId(std::string_view id) {
    BP_TWEEN_RECORD(r);
    // The second field keeps text and number ids apart even if a number equals the hash of a text.
    if (r) r->id = {HashText(id), 1};
    return *this;
}
Tween& Tween::SetId(int64_t id) {
    BP_TWEEN_RECORD(r);
    if (r) r->id = {uint64_t(id), 2};
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    BP_TWEEN_RECORD(r);
    if (r) {
        // Null removes the link. The target is kept as index and generation, not as a pointer, so
        // TargetAlive can ask about an object that no longer exists.
        r->hasTarget = target != nullptr;
        r->target.index_ = target ? target->InstanceId() : 0;
        r->target.generation_ = target ? target->Generation() : 0;
    }
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    BP_TWEEN_RECORD(r);
    if (r) r->ignoreTimeScale = ignore;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    BP_TWEEN_RECORD(r);
    // Too late after Begin, which has already used the flag to work out the end value.
    if (r && !r->started) r->relative = relative;
    return *this;
}
// The pointer leads into the pool, so use it at once: starting another tween can move the records.
Tween::Callback* Tween::UpdateSlot() const {
    BP_TWEEN_RECORD(r);
    return r ? &r->onUpdate : nullptr;
}
Tween::Callback* Tween::CompleteSlot() const {
    BP_TWEEN_RECORD(r);
    return r ? &r->onComplete : nullptr;
}
bool Tween::IsActive() const {
    BP_TWEEN_RECORD(r);
    return r != nullptr;
}
float Tween::Duration() const {
    BP_TWEEN_RECORD(r);
    return r ? r->duration : 0.f;
}
// Time within the current loop; the delay and earlier loops are not part of it.
float Tween::Elapsed() const {
    BP_TWEEN_RECORD(r);
    return r ? r->elapsed : 0.f;
}
int Tween::CompletedLoops() const {
    BP_TWEEN_RECORD(r);
    return r ? r->loopsDone : 0;
}
void Tween::Kill(bool complete) {
    BP_TWEEN_RECORD(r);
    if (r)
        eng->Finish(index_,
                    complete ? TweenEngine::FinishMode::Complete : TweenEngine::FinishMode::Kill);
}

#undef BP_TWEEN_RECORD

int Tween::KillId(std::string_view id, bool complete) {
    TweenEngine* e = TweenEngine::Current();
    if (!e) return 0;
    const TweenEngine::Id key{HashText(id), 1};
    return e->KillWhere([&](const TweenEngine::Record& r) { return r.id == key; }, complete);
}
int Tween::KillId(int64_t id, bool complete) {
    TweenEngine* e = TweenEngine::Current();
    if (!e) return 0;
    const TweenEngine::Id key{uint64_t(id), 2};
    return e->KillWhere([&](const TweenEngine::Record& r) { return r.id == key; }, complete);
}
int Tween::KillTarget(const Object* target, bool complete) {
    TweenEngine* e = TweenEngine::Current();
    if (!e || !target) return 0;
    // Copied up front, so the search does not touch the target again after a completion callback,
    // which might destroy it.
    const uint32_t idx = target->InstanceId(), gen = target->Generation();
    return e->KillWhere(
        [&](const TweenEngine::Record& r) {
            return r.hasTarget && r.target.index_ == idx && r.target.generation_ == gen;
        },
        complete);
}
int Tween::KillAll(bool complete) {
    TweenEngine* e = TweenEngine::Current();
    return e ? e->KillWhere([](const TweenEngine::Record&) { return true; }, complete) : 0;
}
int Tween::CompleteId(std::string_view id) {
    return KillId(id, true);
}
bool Tween::IsTweening(std::string_view id) {
    TweenEngine* e = TweenEngine::Current();
    if (!e) return false;
    const TweenEngine::Id key{HashText(id), 1};
    // Dead records stay in running_ until Compact, so they have to be passed over.
    for (uint32_t i : e->running_)
        if (!e->records_[i].dead && e->records_[i].id == key) return true;
    return false;
}
bool Tween::IsTweening(int64_t id) {
    TweenEngine* e = TweenEngine::Current();
    if (!e) return false;
    const TweenEngine::Id key{uint64_t(id), 2};
    for (uint32_t i : e->running_)
        if (!e->records_[i].dead && e->records_[i].id == key) return true;
    return false;
}
// A tween still waiting out its delay counts too, as it is in running_ from Start on.
bool Tween::IsTweeningTarget(const Object* target) {
    TweenEngine* e = TweenEngine::Current();
    if (!e || !target) return false;
    for (uint32_t i : e->running_) {
        const auto& r = e->records_[i];
        if (!r.dead && r.hasTarget && r.target.index_ == target->InstanceId() &&
            r.target.generation_ == target->Generation())
            return true;
    }
    return false;
}

}  // namespace platform
