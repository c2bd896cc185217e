#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/coroutine.h"

namespace platform {

class Component;

// What a suspended routine waits for.
enum class WaitKind : uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    GameSeconds,
    RealSeconds,
    Until,
    While
};

namespace detail {
struct RoutinePromise;
// Suspends the routine whose promise is `p` on a wait of the given kind.
void SuspendOn(RoutinePromise& p, WaitKind kind, double seconds, const std::function<bool()>* cond);
}  // namespace detail

// A routine: a C++ coroutine that a component starts and the engine resumes when what it awaits
// has happened. Awaiting another Routine runs it to completion first (a nested routine).
//
//   Routine IeBlink() { co_await WaitForSeconds(0.5f); ... }
//   StartCoroutine(IeBlink());
class Routine {
  public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested inside the caller.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
        void await_resume() const noexcept {}
        ~Awaiter();
    };
    Awaiter operator co_await() && noexcept { return Awaiter{Release()}; }

  private:
    Handle handle_;
};

namespace detail {
struct RoutinePromise {
    uint32_t record = 0;                           // scheduler slot of the top-level routine
    std::coroutine_handle<RoutinePromise> parent;  // set while nested

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};
}  // namespace detail

// Identifies a started routine; stale handles stop nothing.
struct RoutineHandle {
    uint32_t record = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return record != 0; }
};

// Resume at the next frame (step 4 of the next frame).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SuspendOn(h.promise(), WaitKind::NextFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resume at the end of this frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SuspendOn(h.promise(), WaitKind::EndOfFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resume after `seconds` of game time (scaled; time scale 0 freezes it). Shareable: one object
// may be awaited by many routines at once.
struct WaitForSeconds {
    float seconds = 0;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SuspendOn(h.promise(), WaitKind::GameSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resume after `seconds` of real time (runs at time scale 0).
struct WaitForSecondsRealtime {
    float seconds = 0;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SuspendOn(h.promise(), WaitKind::RealSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resume once the condition holds (checked once per frame, step 4).
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SuspendOn(h.promise(), WaitKind::Until, 0, &condition);
    }
    void await_resume() const noexcept {}
};

// Resume once the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition(); }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SuspendOn(h.promise(), WaitKind::While, 0, &condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace platform
