#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class Object;

namespace detail {
// Slot table behind weak references: a slot's generation changes when its object dies, so a
// stale reference reads as null instead of dangling.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct ObjectTable {
    // Inline, as every weak-reference read goes through it.
    static ObjectSlot* Slots() { return slots_; }
    static uint32_t Register(Object* o, uint32_t& generation);
    static void Unregister(uint32_t index);
    static Object* Lookup(uint32_t index, uint32_t generation) {
        ObjectSlot& s = Slots()[index];
        return s.generation == generation ? s.object : nullptr;
    }
    // Start of the slot array; Register moves it when the table grows. Slot 0 (null) is
    // readable from the start.
    static ObjectSlot* slots_;
};
// While a clone is being made, copies of references into the original tree are recorded here so
// that they can be pointed at the clone's counterparts afterwards.
struct RefBase {
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};
struct CloneFixups;
CloneFixups* ActiveCloneFixups();
void RecordCloneFixup(CloneFixups* f, RefBase* ref);
}  // namespace detail

// Base of everything the engine owns and hands out by weak reference: game objects and
// components. Copying an object gives the copy a fresh identity.
class Object {
  public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among live objects; 0 is never used.
    uint32_t InstanceId() const { return index_; }
    uint32_t Generation() const { return generation_; }
    // True once Destroy was called (the object dies at the end of the frame).
    bool IsDestroyPending() const { return destroyPending_; }

  private:
    friend class Engine;
    // Ends the object's identity before its memory goes: every reference to it reads null
    // from now on (the engine keeps destroyed components' memory until its passes are done).
    void ReleaseIdentity();
    uint32_t index_ = 0;
    uint32_t generation_ = 0;

  protected:
    bool destroyPending_ = false;
};

// Weak reference to an engine object: reads as null once the object is destroyed, so that
// `if (ref)` answers "does it still exist". Two words, no allocation.
template <class T>
class Ref : private detail::RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            const Object* o = static_cast<const Object*>(object);
            index_ = o->InstanceId();
            generation_ = o->Generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : detail::RefBase(other) {
        if (index_ != 0)
            if (auto* f = detail::ActiveCloneFixups()) detail::RecordCloneFixup(f, this);
    }
    Ref& operator=(const Ref& other) = default;

    T* Get() const {
        if (index_ == 0) return nullptr;
        return static_cast<T*>(detail::ObjectTable::Lookup(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* o) const { return Get() == o; }

    uint32_t Index() const { return index_; }
};

}  // namespace platform
