#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/routine.h"

namespace platform {

class Component;

// Resumes routines and runs delayed calls (frame step 4; end-of-frame waits in step 8).
// Records live in a slot vector reused through a free list, so resuming allocates nothing.
class RoutineScheduler {
  public:
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    void Invoke(Component* owner, std::function<void()> fn, double atGameTime);
    void CancelInvokes(Component* owner);
    bool HasInvokes(const Component* owner) const;

    // Step 4: next-frame, game-time, real-time and condition waits, then due delayed calls.
    void ResumeFrame();
    // Step 8: end-of-frame waits.
    void ResumeEndOfFrame();
    void Clear();
    size_t LiveCount() const { return live_; }

    // Called from the awaitables.
    void Suspend(uint32_t record, WaitKind kind, double seconds, const std::function<bool()>* cond);
    // `next` runs as soon as the routine that calls this has suspended.
    void HandOff(uint32_t record, std::coroutine_handle<> next);
    void Finished(uint32_t record);

  private:
    struct Record {
        std::coroutine_handle<detail::RoutinePromise> top;
        std::coroutine_handle<> leaf;
        Component* owner = nullptr;
        const std::function<bool()>* condition = nullptr;
        double wake = 0;
        int64_t frame = 0;
        uint32_t generation = 1;
        WaitKind kind = WaitKind::None;
        bool inUse = false, running = false, done = false, stopRequested = false, handOff = false;
    };
    struct Delayed {
        Component* owner;
        std::function<void()> fn;
        double at;
        bool cancelled = false;
    };
    void Resume(uint32_t index);
    void Release(uint32_t index);
    bool Due(const Record& r) const;

    std::vector<Record> records_{1};  // slot 0 unused: handle 0 is null
    std::vector<uint32_t> free_;
    std::vector<Delayed> delayed_;
    std::vector<Delayed> delayedIncoming_;
    bool runningDelayed_ = false;
    size_t live_ = 0;
};

}  // namespace platform
