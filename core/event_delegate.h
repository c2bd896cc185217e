#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>

#include "core/game_event.h"
#include "platform/engine/object.h"

namespace Korvex::Core::Runtime::EventManager {

namespace detail {

// Who a callback belongs to and which method it is; two callbacks are the same subscription
// when these are equal. Engine objects are keyed by (slot, generation), shared objects by their
// control block, so a new object at a freed address is never mistaken for an old subscriber.
struct DelegateKey {
    uint32_t objectIndex = 0;
    uint32_t objectGeneration = 0;
    std::weak_ptr<void> owner;
    const void* function = nullptr;
    std::array<unsigned char, 16> method{};

    bool operator<(const DelegateKey& o) const {
        auto mine = std::tie(objectIndex, objectGeneration, function, method);
        auto theirs = std::tie(o.objectIndex, o.objectGeneration, o.function, o.method);
        if (mine != theirs) return mine < theirs;
        return owner.owner_before(o.owner);
    }
    bool operator==(const DelegateKey& o) const { return !(*this < o) && !(o < *this); }
};

// The untyped wrapper the bus stores: calls its typed callback with the event converted to
// the callback's class. It holds its subscriber weakly and skips it once it is gone.
class Listener {
  public:
    using Thunk = void (*)(const Listener&, const GameEvent&);

    bool IsAlive() const {
        switch (kind_) {
            case Kind::Function:
                return true;
            case Kind::EngineObject:
                return platform::detail::ObjectTable::Lookup(key_.objectIndex,
                                                             key_.objectGeneration) != nullptr;
            case Kind::Shared:
                return !key_.owner.expired();
        }
        return false;
    }
    // Calls the callback unless its subscriber is gone (each thunk knows its kind of holder).
    void CallIfAlive(const GameEvent& e) const { thunk_(*this, e); }
    const DelegateKey& Key() const { return key_; }

    enum class Kind : uint8_t { Function, EngineObject, Shared };
    // The raise reads the first three; the key is for identity and removal.
    Thunk thunk_ = nullptr;
    void* target_ = nullptr;
    Kind kind_ = Kind::Function;
    DelegateKey key_;
};

template <class M>
std::array<unsigned char, 16> MethodBytes(M method) {
    static_assert(sizeof(M) <= 16, "member function pointer larger than expected");
    std::array<unsigned char, 16> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
}

template <class M>
M MethodFromBytes(const std::array<unsigned char, 16>& bytes) {
    M method;
    std::memcpy(&method, bytes.data(), sizeof(M));
    return method;
}

}  // namespace detail

// A typed callback for events of class T: a member function of an engine object (held by
// weak reference), of an object owned by shared_ptr (held weakly), or a free function.
template <class T>
class EventDelegate {
    static_assert(std::is_base_of_v<GameEvent, T>);

  public:
    template <class C>
    requires std::derived_from<C, platform::Object> EventDelegate(C* target,
                                                                  void (C::*method)(const T&)) {
        BindObject(target, method);
    }
    template <class C>
    requires std::derived_from<C, platform::Object> EventDelegate(C* target,
                                                                  void (C::*method)(const T&)
                                                                      const) {
        BindObject(target, method);
    }
    template <class C>
    EventDelegate(const std::shared_ptr<C>& target, void (C::*method)(const T&)) {
        BindShared(target, method);
    }
    template <class C>
    EventDelegate(const std::shared_ptr<C>& target, void (C::*method)(const T&) const) {
        BindShared(target, method);
    }
    explicit EventDelegate(void (*function)(const T&)) {
        listener_.kind_ = detail::Listener::Kind::Function;
        listener_.key_.function = reinterpret_cast<const void*>(function);
        listener_.target_ = reinterpret_cast<void*>(function);
        listener_.thunk_ = [](const detail::Listener& l, const GameEvent& e) {
            reinterpret_cast<void (*)(const T&)>(l.target_)(static_cast<const T&>(e));
        };
    }

    // A member fixed at compile time, which the bus then calls directly:
    //   EventDelegate<ShotEvent>::Bind<&Hud::ShotEventCallback>(this)
    // It is the same subscription as EventDelegate<ShotEvent>(this, &Hud::ShotEventCallback).
    template <auto Method, class C>
    static EventDelegate Bind(C* target) {
        EventDelegate d(target, Method);
        if constexpr (std::derived_from<C, platform::Object>) {
            d.listener_.thunk_ = [](const detail::Listener& l, const GameEvent& e) {
                // The slot keeps the generation it was subscribed with while the object lives.
                if (platform::detail::ObjectTable::Slots()[l.key_.objectIndex].generation ==
                    l.key_.objectGeneration)
                    (static_cast<C*>(l.target_)->*Method)(static_cast<const T&>(e));
            };
        }
        return d;
    }
    template <auto Method, class C>
    static EventDelegate Bind(const std::shared_ptr<C>& target) {
        EventDelegate d(target, Method);
        d.listener_.thunk_ = [](const detail::Listener& l, const GameEvent& e) {
            if (!l.key_.owner.expired())
                (static_cast<C*>(l.target_)->*Method)(static_cast<const T&>(e));
        };
        return d;
    }

    bool IsAlive() const { return listener_.IsAlive(); }
    // Calls the callback if its subscriber still exists.
    void operator()(const T& e) const { listener_.CallIfAlive(e); }
    const detail::Listener& Wrapper() const { return listener_; }

  private:
    template <class C, class M>
    void BindObject(C* target, M method) {
        listener_.kind_ = detail::Listener::Kind::EngineObject;
        if (target) {
            const platform::Object* o = target;
            listener_.key_.objectIndex = o->InstanceId();
            listener_.key_.objectGeneration = o->Generation();
        }
        BindMethod<C>(target, method);
    }
    template <class C, class M>
    void BindShared(const std::shared_ptr<C>& target, M method) {
        listener_.kind_ = detail::Listener::Kind::Shared;
        listener_.key_.owner =
            std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<C>>(target));
        BindMethod<C>(target.get(), method);
    }
    template <class C, class M>
    void BindMethod(C* target, M method) {
        listener_.target_ = const_cast<void*>(static_cast<const void*>(target));
        listener_.key_.method = detail::MethodBytes(method);
        listener_.thunk_ = [](const detail::Listener& l, const GameEvent& e) {
            if (!l.IsAlive()) return;
            M m = detail::MethodFromBytes<M>(l.key_.method);
            (static_cast<C*>(l.target_)->*m)(static_cast<const T&>(e));
        };
    }

    detail::Listener listener_;
};

}  // namespace Korvex::Core::Runtime::EventManager
