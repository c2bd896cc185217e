#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {

class GameObject;
class Transform;

// Base of every behaviour attached to a game object. The engine calls the hooks in the order
// of one frame (docs/ARCHITECTURE.md); a class may run earlier or later than others through
// ExecutionOrder().
class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    // Components come from size-class slabs, so that the components a frame walks sit close
    // together in memory (the Update pass is bound by memory, not by the calls).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // A disabled component gets no Update; its routines keep running.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Lower runs first among Awake, Start and the per-frame hooks (default 0). Read once when
    // the component is added.
    virtual int ExecutionOrder() const { return 0; }

    // Lifecycle hooks: Awake once when made, OnEnable/OnDisable as it is switched on and off,
    // Start before its first Update, OnDestroy last.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Trigger contact; `other` is the other collider component (physics fills these).
    virtual void OnTriggerEnter(Component* /*other*/) {}
    virtual void OnTriggerExit(Component* /*other*/) {}

    // Routines owned by this component: stopped when it is destroyed or its object deactivates.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls `fn` after `seconds` of game time unless cancelled or the component dies.
    void Invoke(std::function<void()> fn, float seconds);
    template <class C>
    void Invoke(void (C::*method)(), float seconds) {
        C* self = static_cast<C*>(this);
        Invoke([self, method] { (self->*method)(); }, seconds);
    }
    void CancelInvoke();
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle state, read by the engine and by tests.
    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }
    int ExecutionOrderCached() const { return order_; }
    bool IsZombie() const { return zombie_; }
    uint32_t Sequence() const { return seq_; }

  private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Transform;
    // Laid out small on purpose: the per-frame passes walk thousands of these.
    bool enabled_ : 1 = true;
    bool live_ : 1 = false;  // OnEnable was delivered and OnDisable not since
    bool awake_ : 1 = false;
    bool started_ : 1 = false;
    bool inUpdateList_ : 1 = false;
    bool isTransform_ : 1 = false;
    bool zombie_ : 1 = false;         // destroyed; memory kept until the update lists drop it
    bool everScheduled_ : 1 = false;  // started a routine or an invoke at least once
    // Which per-frame hooks the class overrides (bits: Update, LateUpdate, FixedUpdate); the
    // engine walks only the components that have something to do in each pass.
    uint8_t hooks_ = 0x7;
    int16_t order_ = 0;
    uint32_t seq_ = 0;  // creation sequence, ties the execution order
    GameObject* gameObject_ = nullptr;

  public:
    // How Instantiate copies a component of a given class (registered by AddComponent).
    using Cloner = Component* (*)(const Component&);
    static void RegisterCloner(const std::type_info& type, Cloner cloner);
    static Cloner FindCloner(const std::type_info& type);
};

namespace detail {
// True unless T certainly inherits the base's empty hook (inaccessible overrides count as real).
template <class T>
constexpr bool kOverridesUpdate = !requires {
    { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
constexpr bool kOverridesLateUpdate = !requires {
    { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
constexpr bool kOverridesFixedUpdate = !requires {
    { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
constexpr uint8_t HookMask() {
    return uint8_t((kOverridesUpdate<T> ? 1 : 0) | (kOverridesLateUpdate<T> ? 2 : 0) |
                   (kOverridesFixedUpdate<T> ? 4 : 0));
}
}  // namespace detail

}  // namespace platform
