#pragma once
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <utility>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/inline_function.h"

namespace platform {

class Object;
class TweenEngine;

// What a tween does when it reaches its end and has loops left.
enum class LoopType : uint8_t {
    Restart,  // jump back to the start value
    Yoyo,     // play backwards to the start value, then forwards again
};

// Handle to a running tween of the one tween engine (TweenEngine). A value, two words; a handle
// whose tween has completed or been killed reads as inactive and its setters do nothing, so a
// kept handle can never reach a recycled tween. Setters return the handle for chaining:
//
//   PunchScale(text, glm::vec3(0.2f), 0.3f, 10, 1).OnComplete([this] { Refresh(); });
//   Tween::To([&] { return gold; }, [&](int g) { Show(g); }, total, 0.5f).SetDelay(1.5f);
class Tween {
  public:
    Tween() = default;

    // Starts a tween from the value the getter returns when the tween starts (after its delay)
    // to `end` over `duration` seconds; the setter gets every step. Int tweens round.
    template <class G, class S>
    static Tween To(G&& getter, S&& setter, float end, float duration);
    template <class G, class S>
    static Tween To(G&& getter, S&& setter, int end, float duration);
    template <class G, class S>
    static Tween To(G&& getter, S&& setter, const glm::vec2& end, float duration);
    template <class G, class S>
    static Tween To(G&& getter, S&& setter, const glm::vec3& end, float duration);
    template <class G, class S>
    static Tween To(G&& getter, S&& setter, const glm::vec4& end, float duration);

    // Kills the tweens with that id / on that target; with `complete` they jump to their end
    // value and run their completion first. Returns how many were killed.
    static int KillId(std::string_view id, bool complete = false);
    static int KillId(int64_t id, bool complete = false);
    static int KillTarget(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Completes (end value, on-complete, gone) the tweens with that id.
    static int CompleteId(std::string_view id);
    static bool IsTweening(std::string_view id);
    static bool IsTweening(int64_t id);
    static bool IsTweeningTarget(const Object* target);

    // Default OutQuad.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.3f);
    // A curve over 0..1 instead of a named ease (copied into the tween).
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds before the tween starts (once, not per loop).
    Tween& SetDelay(float seconds);
    // Plays `loops` times in all (-1: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string_view id);
    Tween& SetId(int64_t id);
    // The object the tween works on: its destruction kills the tween; KillTarget finds it.
    Tween& SetTarget(const Object* target);
    // True: runs on real time, unaffected by the time scale (screens animate while paused).
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // True: `end` is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Called after every step that changed the value.
    template <class F>
    Tween& OnUpdate(F&& f);
    // Called once when the tween ends naturally or is completed (not when killed without
    // completing).
    template <class F>
    Tween& OnComplete(F&& f);

    bool IsActive() const;
    // Seconds of one loop, and seconds into the current loop.
    float Duration() const;
    float Elapsed() const;
    int CompletedLoops() const;
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

  private:
    friend class TweenEngine;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    using Getter = InlineFunction<glm::vec4()>;
    using Setter = InlineFunction<void(const glm::vec4&)>;
    using Callback = InlineFunction<void()>;
    static Tween Start(Getter getter, Setter setter, const glm::vec4& end, float duration);
    Callback* UpdateSlot() const;
    Callback* CompleteSlot() const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// ---- templates -----------------------------------------------------------------------------

template <class G, class S>
Tween Tween::To(G&& getter, S&& setter, float end, float duration) {
    return Start([g = std::forward<G>(getter)]() { return glm::vec4(float(g()), 0, 0, 0); },
                 [s = std::forward<S>(setter)](const glm::vec4& v) { s(v.x); },
                 glm::vec4(end, 0, 0, 0), duration);
}
template <class G, class S>
Tween Tween::To(G&& getter, S&& setter, int end, float duration) {
    return Start([g = std::forward<G>(getter)]() { return glm::vec4(float(g()), 0, 0, 0); },
                 [s = std::forward<S>(setter)](const glm::vec4& v) { s(int(std::lround(v.x))); },
                 glm::vec4(float(end), 0, 0, 0), duration);
}
template <class G, class S>
Tween Tween::To(G&& getter, S&& setter, const glm::vec2& end, float duration) {
    return Start([g = std::forward<G>(getter)]() { return glm::vec4(glm::vec2(g()), 0, 0); },
                 [s = std::forward<S>(setter)](const glm::vec4& v) { s(glm::vec2(v)); },
                 glm::vec4(end, 0, 0), duration);
}
template <class G, class S>
Tween Tween::To(G&& getter, S&& setter, const glm::vec3& end, float duration) {
    return Start([g = std::forward<G>(getter)]() { return glm::vec4(glm::vec3(g()), 0); },
                 [s = std::forward<S>(setter)](const glm::vec4& v) { s(glm::vec3(v)); },
                 glm::vec4(end, 0), duration);
}
template <class G, class S>
Tween Tween::To(G&& getter, S&& setter, const glm::vec4& end, float duration) {
    return Start([g = std::forward<G>(getter)]() { return glm::vec4(g()); },
                 [s = std::forward<S>(setter)](const glm::vec4& v) { s(v); }, end, duration);
}
template <class F>
Tween& Tween::OnUpdate(F&& f) {
    if (Callback* slot = UpdateSlot()) *slot = std::forward<F>(f);
    return *this;
}
template <class F>
Tween& Tween::OnComplete(F&& f) {
    if (Callback* slot = CompleteSlot()) *slot = std::forward<F>(f);
    return *this;
}

}  // namespace platform
