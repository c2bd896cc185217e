/*
 * Stores a callable of any type behind two function pointers: one calls it, the other destroys or
 * moves it. Assign chooses between the internal buffer and a heap box and sets both pointers for
 * that choice, so the other methods need not know which was taken. Both pointers are set or null
 * together, and null means empty.
 */
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Sig, size_t Capacity = 48>
class InlineFunction;

// A move-only callable that keeps callables of up to `Capacity` bytes inside itself, so that
// pooled tweens can hold their setters and callbacks without touching the heap. Larger
// callables still work; they are boxed on the heap.
template <class R, class... A, size_t Capacity>
class InlineFunction<R(A...), Capacity> {
  public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The constraint keeps this template from taking another InlineFunction, which would otherwise
    // be wrapped inside itself instead of being moved or refused as a copy.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
    InlineFunction& operator=(F&& f) {
        Reset();
        Assign(std::forward<F>(f));
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    // Must not be called when empty, as `invoke_` is then null; test with operator bool first.
    R operator()(A... args) const { return invoke_(Storage(), std::forward<A>(args)...); }

    void Reset() {
        if (manage_) manage_(Op::Destroy, Storage(), nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

  private:
    enum class Op { Destroy, Move };
    using Invoker = R (*)(void*, A...);
    using Manager = void (*)(Op, void* self, void* from);

    // Drops const so that a const wrapper can still run a callable that changes its own captures.
    void* Storage() const { return const_cast<unsigned char*>(buffer_); }

    template <class F>
    void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        // A null function or member pointer leaves the wrapper empty, so operator bool reports
        // false.
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>)
            if (!f) return;
        // Inline storage also needs a move that can't throw, because the wrapper's own moves are
        // noexcept. A lambda capturing one pointer fits; one capturing a 64-byte array exceeds the
        // default 48 and is boxed.
        if constexpr (sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<Fn>) {
            ::new (Storage()) Fn(std::forward<F>(f));
            invoke_ = [](void* s, A... args) -> R {
                return (*static_cast<Fn*>(s))(std::forward<A>(args)...);
            };
            manage_ = [](Op op, void* self, void* from) {
                if (op == Op::Destroy) {
                    static_cast<Fn*>(self)->~Fn();
                } else {
                    ::new (self) Fn(std::move(*static_cast<Fn*>(from)));
                    // The moved-from object is destroyed here, so MoveFrom may clear the source
                    // without calling Destroy.
                    static_cast<Fn*>(from)->~Fn();
                }
            };
        } else {
            *static_cast<Fn**>(Storage()) = new Fn(std::forward<F>(f));
            invoke_ = [](void* s, A... args) -> R {
                return (**static_cast<Fn**>(s))(std::forward<A>(args)...);
            };
            manage_ = [](Op op, void* self, void* from) {
                if (op == Op::Destroy)
                    delete *static_cast<Fn**>(self);
                else
                    *static_cast<Fn**>(self) = *static_cast<Fn**>(from);
            };
        }
    }
    // Expects this wrapper to hold nothing, since a live callable would be overwritten without
    // being destroyed. Move assignment calls Reset first for that reason.
    void MoveFrom(InlineFunction& o) {
        if (!o.invoke_) return;
        o.manage_(Op::Move, Storage(), o.Storage());
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    // Must have room for at least one pointer, which is what the boxed form stores here.
    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    Invoker invoke_ = nullptr;
    Manager manage_ = nullptr;
};

}  // namespace platform
