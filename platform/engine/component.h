#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {

class GameObject;
class Transform;

// Base of every behaviour attached to a game object. The engine calls the hooks in the order
// of DESIGN.md's frame; a class may run earlier or later than others through ExecutionOrder().
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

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

    // Lifecycle hooks (see DESIGN.md, Object model).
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
    uint32_t Sequence() const { return seq_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // OnEnable was delivered and OnDisable not since
    bool awake_ = false;
    bool started_ = false;
    bool inUpdateList_ = false;
    bool isTransform_ = false;
    int order_ = 0;
    uint32_t seq_ = 0;       // creation sequence, ties the execution order
    uint32_t updateIndex_ = 0;  // position in the engine's update list
    using Cloner = Component* (*)(const Component&);
    Cloner cloner_ = nullptr;
};

}  // namespace platform
