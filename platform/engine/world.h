#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace platform {

class Component;
class Engine;
class GameObject;
class RoutineScheduler;
class Transform;
class World;
namespace detail {
struct CloneFixups;
// One address per type: the key of a world's slot of that type (no counter, nothing to reset).
template <class T>
inline constexpr char kWorldSlotKey = 0;
// What a system's registration keeps of its world: cleared when the world goes first, as a
// system may outlive its engine.
struct WorldLink {
    World* world = nullptr;
};
}  // namespace detail

// What the objects and scenes of a world ask of the engine that runs it: activation, the
// lifecycle calls and builds are the engine's frame, so they reach it through this.
class ObjectLifecycle {
  public:
    virtual GameObject* CreateObject(std::string name, Transform* parent) = 0;
    virtual void OnComponentAttached(Component* c) = 0;
    virtual void RefreshActive(GameObject* go) = 0;
    virtual void OnEnabledChanged(Component* c) = 0;
    virtual void BeginBuild(int sceneHandle) = 0;
    virtual void EndBuild() = 0;
    // Destroys the roots of a scene and their subtrees; -1 means every non-persistent scene.
    virtual void DestroySceneObjects(int sceneHandle) = 0;
    // A scene was unloaded (its objects already gone): the systems drop what they kept of it.
    virtual void NotifySceneUnloaded(int sceneHandle) = 0;

  protected:
    ~ObjectLifecycle() = default;
};

// The state of one running game: its objects, scenes, clock and routines, and the registries
// and current systems of the engine layer (input, physics, audio, canvas…). The running
// engine holds one; the static facades (Time, Input, SceneManager, Physics…) reach it through
// Current(), so several worlds can live in one process (tests) without sharing anything.
class World {
  public:
    World(Engine& engine, ObjectLifecycle& lifecycle);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The running engine's world; null when no engine runs.
    static World* Current() { return running_; }
    // Current() where one is certain to run (inside a frame, a build, a component's hook).
    static World& Get() { return *running_; }
    // Whether `world` is a world that still exists (an engine made earlier may be gone).
    static bool IsLive(const World* world) {
        return std::find(live_.begin(), live_.end(), world) != live_.end();
    }

    Engine& engine() const { return engine_; }
    ObjectLifecycle& lifecycle() const { return lifecycle_; }

    // The object store: every game object of the world (templates included) by slot; a freed
    // slot is reused. Lives for the world.
    struct ObjectStore {
        std::vector<std::unique_ptr<GameObject>> objects;
        std::vector<size_t> freeSlots;
        size_t Count() const { return objects.size() - freeSlots.size(); }
    };
    ObjectStore store;
    Scenes scenes;
    Time::State time;
    RoutineScheduler& routines() { return *routines_; }
    // References copied while Instantiate clones a tree (null outside a clone).
    detail::CloneFixups* cloneFixups = nullptr;

    // The world's registry of kind T (live animators, audio sources, virtual cameras…), made
    // on first use and destroyed with the world, after its objects.
    template <class T>
    T& Registry() {
        for (Slot& s : slots_)
            if (s.key == &detail::kWorldSlotKey<T>) return *static_cast<T*>(s.value.get());
        auto owned = std::make_unique<T>();
        T& made = *owned;
        slots_.push_back({&detail::kWorldSlotKey<T>,
                          Erased(owned.release(), [](void* p) { delete static_cast<T*>(p); })});
        return made;
    }

    // The current system of kind T in this world (its input, physics world, tween engine…):
    // the last one made here that is still alive; null when there is none.
    template <class T>
    T*& System() {
        return Registry<SystemSlot<T>>().system;
    }

    // Registrations that hold on to this world; the world clears them when it goes.
    void Link(detail::WorldLink* link) { links_.push_back(link); }
    void Unlink(detail::WorldLink* link) { std::erase(links_, link); }

  private:
    friend class Engine;
    template <class T>
    struct SystemSlot {
        T* system = nullptr;
    };
    using Erased = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        const void* key;
        Erased value;
    };

    // The one process-wide pointer: which world the static facades address. Set by the
    // engine that owns the world while it is made, stepped or entered.
    static inline World* running_ = nullptr;
    static inline std::vector<World*> live_;  // every world made and not yet destroyed

    Engine& engine_;
    ObjectLifecycle& lifecycle_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<Slot> slots_;
    std::vector<detail::WorldLink*> links_;
};

// The current system of kind T in the running world; null when no world runs or it has none.
template <class T>
T* CurrentSystem() {
    World* w = World::Current();
    return w ? w->System<T>() : nullptr;
}

// Makes `system` the current one of its kind in a world (the running one unless named) for
// its lifetime. When it goes, the one it replaced comes back (tests nest them), or with
// Restore::kNone the kind is left without one. A system may outlive its world, which
// then forgets it.
template <class T>
class SystemRegistration {
  public:
    enum class Restore { kPrevious, kNone };
    explicit SystemRegistration(T* system, Restore restore = Restore::kPrevious)
        : SystemRegistration(World::Current(), system, restore) {}
    SystemRegistration(World& world, T* system, Restore restore = Restore::kPrevious)
        : SystemRegistration(&world, system, restore) {}
    ~SystemRegistration() {
        World* world = link_.world;
        if (!world) return;
        world->Unlink(&link_);
        if (world->System<T>() == system_)
            world->System<T>() = restore_ == Restore::kPrevious ? previous_ : nullptr;
    }
    SystemRegistration(const SystemRegistration&) = delete;
    SystemRegistration& operator=(const SystemRegistration&) = delete;

    // The system it replaced (null if none).
    T* previous() const { return previous_; }
    // The world it is registered in; null once that world is gone.
    World* world() const { return link_.world; }

  private:
    SystemRegistration(World* world, T* system, Restore restore)
        : system_(system), restore_(restore) {
        if (!world) return;
        link_.world = world;
        world->Link(&link_);
        previous_ = world->System<T>();
        world->System<T>() = system;
    }

    T* system_;
    detail::WorldLink link_;
    Restore restore_;
    T* previous_ = nullptr;
};

}  // namespace platform
