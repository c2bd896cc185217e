/*
 * Runs coroutines in reusable slots and resumes each when its wait has ended, and runs delayed
 * calls once game time reaches them. Start takes over a coroutine and runs it to its first wait.
 * The awaitables report through Suspend, HandOff and Finished, which only note in the Record what
 * happened; Resume acts on it once control has returned. ResumeFrame and ResumeEndOfFrame pick the
 * records to resume. A handle pairs a slot with its generation, so one kept after the slot was
 * freed matches nothing.
 */
#include "platform/engine/routine_scheduler.h"

#include <exception>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace platform {

// --- Routine and its promise ---------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// The nested routine runs next: the scheduler resumes it as soon as the parent has suspended
// (see RoutineScheduler::Resume). Without an engine it runs here, nested on the stack.
bool Routine::Awaiter::await_suspend(
    std::coroutine_handle<detail::RoutinePromise> parent) noexcept {
    detail::RoutinePromise& cp = child.promise();
    cp.parent = parent;
    // The child shares its parent's record, so a wait at any depth lands in the one slot the
    // scheduler polls.
    cp.record = parent.promise().record;
    World* w = World::Current();
    if (!w) {
        child.resume();
        // False lets the parent carry on at once because the child ran to its end; true leaves it
        // suspended behind a child that is still waiting.
        return !child.done();
    }
    w->routines().HandOff(cp.record, child);
    return true;
}

Routine::Awaiter::~Awaiter() {
    if (child) child.destroy();
}

namespace detail {

// The finished frame is not destroyed here, as its resume call is still on the stack: a child's
// goes with its awaiter, a top one's in Release.
void RoutinePromise::FinalAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutinePromise& p = h.promise();
    World* w = World::Current();
    if (!w) return;
    if (p.parent)
        w->routines().HandOff(p.record, p.parent);
    else
        w->routines().Finished(p.record);
}

void RoutinePromise::unhandled_exception() {
    Log::Error("A routine ended with an exception");
    std::terminate();
}

void SuspendOn(RoutinePromise& p, WaitKind kind, double seconds,
               const std::function<bool()>* cond) {
    if (World* w = World::Current()) w->routines().Suspend(p.record, kind, seconds, cond);
}

}  // namespace detail

// --- Scheduler -----------------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(records_.size());
        records_.emplace_back();
    }
    if (owner) owner->everScheduled_ = true;
    Record& r = records_[index];
    // The generation outlives the reset: a slot first used at 1 comes back as 2 after Release, so
    // the old handle no longer fits. Flags such as done and stopRequested are cleared here, as
    // Release leaves them set.
    const uint32_t gen = r.generation;
    r = Record{};
    r.generation = gen;
    r.top = h;
    r.leaf = h;
    r.owner = owner;
    r.inUse = true;
    h.promise().record = index;
    ++live_;
    // Runs synchronously up to its first wait.
    Resume(index);
    // The routine may already have ended and its slot been taken by another, so both inUse and the
    // generation are checked. A routine that ends without waiting yields the null handle.
    if (index < records_.size() && records_[index].inUse && records_[index].generation == gen)
        return {index, gen};
    return {};
}

// A routine that awaits a nested one, or a nested one that ends, suspends and hands off to the
// one that runs next; the loop resumes it. (Handing off by returning the next handle from
// await_suspend needs tail calls, which the WebAssembly engines of older phone browsers lack.)
void RoutineScheduler::Resume(uint32_t index) {
    records_[index].running = true;
    records_[index].kind = WaitKind::None;
    do {
        // The record is looked up afresh each round, since the routine may start others and make
        // records_ reallocate. Clearing the flag first means only a HandOff made during this
        // resume loops again.
        records_[index].handOff = false;
        std::coroutine_handle<> leaf = records_[index].leaf;
        leaf.resume();
    } while (records_[index].handOff);
    Record& r = records_[index];  // may have moved while the routine ran
    r.running = false;
    if (r.done || r.stopRequested) Release(index);
}

void RoutineScheduler::Release(uint32_t index) {
    Record& r = records_[index];
    if (!r.inUse) return;
    auto top = r.top;
    // The slot is emptied and freed before the frame is destroyed, because destructors in that
    // frame may call the scheduler; r must not be used after that.
    r.inUse = false;
    r.top = {};
    r.leaf = {};
    r.owner = nullptr;
    r.condition = nullptr;
    ++r.generation;
    free_.push_back(index);
    --live_;
    if (top) top.destroy();  // destroys nested routines with it
}

// The condition is kept as a pointer, so the function must stay alive until the wait ends. The
// frame number lets ResumeFrame hold back even a wait of 0 seconds: begun in frame 10, it ends in
// frame 11 at the earliest.
void RoutineScheduler::Suspend(uint32_t record, WaitKind kind, double seconds,
                               const std::function<bool()>* cond) {
    Record& r = records_[record];
    r.kind = kind;
    r.condition = cond;
    r.frame = Time::frameCount();
    switch (kind) {
        case WaitKind::GameSeconds:
            r.wake = Time::time() + seconds;
            break;
        case WaitKind::RealSeconds:
            r.wake = Time::unscaledTime() + seconds;
            break;
        default:
            r.wake = 0;
            break;
    }
}

void RoutineScheduler::HandOff(uint32_t record, std::coroutine_handle<> next) {
    records_[record].leaf = next;
    records_[record].handOff = true;
}

void RoutineScheduler::Finished(uint32_t record) {
    records_[record].done = true;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (!h || h.record >= records_.size()) return;
    Record& r = records_[h.record];
    if (!r.inUse || r.generation != h.generation) return;
    if (r.running)
        r.stopRequested = true;  // freed once it suspends
    else
        Release(h.record);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Start and Invoke set the flag, so an owner that never used either skips the scan.
    if (owner && !owner->everScheduled_) return;
    for (uint32_t i = 1; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.inUse || r.owner != owner) continue;
        if (r.running)
            r.stopRequested = true;
        else
            Release(i);
    }
}

bool RoutineScheduler::Due(const Record& r) const {
    switch (r.kind) {
        case WaitKind::NextFrame:
            return Time::frameCount() > r.frame;
        case WaitKind::GameSeconds:
            // The slack absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
            // still ends a wait for 1.0.
            return Time::time() >= r.wake - 1e-9;
        case WaitKind::RealSeconds:
            return Time::unscaledTime() >= r.wake - 1e-9;
        case WaitKind::Until:
            return (*r.condition)();
        case WaitKind::While:
            return !(*r.condition)();
        default:
            return false;
    }
}

void RoutineScheduler::ResumeFrame() {
    const size_t n = records_.size();
    for (uint32_t i = 1; i < n; ++i) {
        // A wait never ends in the frame it began.
        if (!records_[i].inUse || records_[i].running || records_[i].frame >= Time::frameCount())
            continue;
        if (records_[i].kind == WaitKind::EndOfFrame || records_[i].kind == WaitKind::None)
            continue;
        if (Due(records_[i])) Resume(i);
    }
    // Delayed calls that are due, in the order they were made.
    if (delayed_.empty()) return;
    const double now = Time::time();
    // While this is set, Invoke appends to delayedIncoming_, so delayed_ does not grow or move
    // under the loop, and a call made by another waits for a later pass even if its time has come.
    runningDelayed_ = true;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        if (delayed_[i].cancelled || delayed_[i].at > now) continue;
        delayed_[i].cancelled = true;
        std::function<void()> fn = std::move(delayed_[i].fn);
        fn();
    }
    runningDelayed_ = false;
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
    for (auto& d : delayedIncoming_) delayed_.push_back(std::move(d));
    delayedIncoming_.clear();
}

// Has no frame check, unlike ResumeFrame: a wait begun earlier in this frame ends here. Each slot
// is visited once, so a routine that waits for the end of frame again stays until the next call.
void RoutineScheduler::ResumeEndOfFrame() {
    const size_t n = records_.size();
    for (uint32_t i = 1; i < n; ++i)
        if (records_[i].inUse && !records_[i].running && records_[i].kind == WaitKind::EndOfFrame)
            Resume(i);
}

void RoutineScheduler::Invoke(Component* owner, std::function<void()> fn, double at) {
    if (owner) owner->everScheduled_ = true;
    (runningDelayed_ ? delayedIncoming_ : delayed_).push_back({owner, std::move(fn), at});
}

void RoutineScheduler::CancelInvokes(Component* owner) {
    if (owner && !owner->everScheduled_) return;
    for (auto& d : delayed_)
        if (d.owner == owner) d.cancelled = true;
    std::erase_if(delayedIncoming_, [owner](const Delayed& d) { return d.owner == owner; });
    // During a pass the entries are only flagged, as erasing would shift the ones the loop has yet
    // to reach.
    if (!runningDelayed_) std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
}

bool RoutineScheduler::HasInvokes(const Component* owner) const {
    for (auto& d : delayed_)
        if (d.owner == owner && !d.cancelled) return true;
    for (auto& d : delayedIncoming_)
        if (d.owner == owner) return true;
    return false;
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 1; i < records_.size(); ++i)
        if (records_[i].inUse) Release(i);
    delayed_.clear();
    delayedIncoming_.clear();
}

}  // namespace platform
