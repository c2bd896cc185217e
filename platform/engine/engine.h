#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace platform {

class EngineSystem;
class RoutineScheduler;

// How the engine runs (from the command line or a test).
struct EngineOptions {
    bool headless = true;                  // fixed time step, no window
    float fixedFrameSeconds = 1.f / 60.f;  // headless frame length
    std::string dataDir;                   // empty: keep prefs in memory
    uint64_t seed = 12345;
    int64_t maxFrames = -1;  // stop after this many frames (-1: run until quit)
    bool logEcho = true;     // echo log lines to stderr
};

// The engine: holds the world (every game object, the scenes, the registries), runs the
// frame (docs/ARCHITECTURE.md, One frame) over it and calls the systems of the engine layer.
// The one made last is the running one, which the static facades address, until it goes; tests make
// one per test, and may keep several.
class Engine final : public ObjectLifecycle {
  public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;

    // The running engine (Get: where one certainly runs).
    static Engine& Get();
    static Engine* Current();

    // Makes an engine the running one for a scope; the one before comes back after it. Step
    // and Shutdown enter their engine themselves.
    class Scope {
      public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        World* previous_;
    };

    World& world() { return *world_; }

    const EngineOptions& options() const { return options_; }

    // Runs one frame; `realSeconds` is the frame's measured length (ignored when headless).
    void Step(float realSeconds = -1.f);
    // Runs frames until Application::Quit or maxFrames; returns the process exit code.
    int Run();
    // Delivers OnApplicationQuit, saves nothing itself, destroys every object.
    void Shutdown();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Objects -------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, Transform* parent) override;
    // A deep copy of `original` (its components copied, references inside the tree pointed at
    // the copies), active unless the original is inactive. Null original: logged, null.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    void Destroy(Object* object, float delaySeconds = 0.f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // Every live object (templates excluded), in creation order.
    template <class F>
    void ForEachObject(F&& f) const {
        for (auto& o : world_->store.objects)
            if (o && o->scene_ != 0) f(o.get());
    }
    size_t ObjectCount() const { return world_->store.Count(); }

    // Builds: lifecycle calls of objects made inside are held until the outermost End.
    void BeginBuild(int sceneHandle) override;
    void EndBuild() override;
    bool IsBuilding() const { return buildDepth_ > 0; }
    // Template construction: objects made inside belong to no scene and never run.
    void BeginTemplate();
    void EndTemplate();
    // Takes a live object (and its subtree) out of its scene as a template: it stops running.
    void MakeTemplate(GameObject* object);

    // Engine internals used by GameObject / Component / SceneManager.
    void OnComponentAttached(Component* c) override;
    void RefreshActive(GameObject* go) override;
    void OnEnabledChanged(Component* c) override;
    void DestroySceneObjects(int sceneHandle) override;
    int CurrentCreationScene() const;
    int ActiveSceneHandle() const { return world_->scenes.activeHandle(); }
    void SendApplicationPause(bool paused);
    RoutineScheduler& routines() { return world_->routines(); }
    void NotifySceneUnloaded(int handle) override;

  private:
    // Lists of one activation pass, kept between passes so that toggling an object allocates
    // nothing once warm; one set per nesting level, since hooks may toggle objects again.
    struct ActivationScratch {
        std::vector<Component*> enable, disable;
        std::vector<Ref<Component>> refs;
    };
    class ScratchLease;
    ActivationScratch& LeaseScratch();

    void Awaken(std::vector<Component*>& comps);
    void Activate(Component* c);
    void Deactivate(Component* c, bool stopRoutines);
    void CollectActivation(GameObject* go, bool parentActive, std::vector<Component*>& enable,
                           std::vector<Component*>& disable);
    void DestroyNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RunStarts();
    void CompactUpdateList();
    // Removes c from its object; keeps its memory in the graveyard while the lists name it.
    void Bury(std::unique_ptr<Component> c);
    void ProcessDestroyQueue();
    GameObject* CloneTree(const GameObject* src, Transform* parent, int scene, bool isTemplate);

    EngineOptions options_;
    std::unique_ptr<World> world_;
    World* previous_ = nullptr;           // the running world when this engine was made
    std::vector<Component*> updateList_;  // sorted by (order, seq); nulls compacted away
    std::vector<Component*> hot_[3];      // the Update, LateUpdate, FixedUpdate subsets
    // Destroyed components that the lists still point at; freed when the lists are compacted,
    // so a pass never touches freed memory.
    std::vector<std::unique_ptr<Component>> graveyard_;
    std::vector<Component*> newComponents_;  // awakened since the last merge
    std::vector<Component*> pendingStart_;
    bool updateListDirty_ = false;
    std::vector<Component*> heldAwake_;  // awake/enable held by a build
    std::vector<std::unique_ptr<ActivationScratch>> activationScratch_;
    size_t activationDepth_ = 0;
    int buildDepth_ = 0;
    int buildScene_ = 0;
    std::vector<int> buildSceneStack_;
    int templateDepth_ = 0;
    uint32_t nextSeq_ = 1;
    struct PendingDestroy {
        uint32_t index, generation;
        double atTime;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<EngineSystem*> systems_;
    double fixedAccumulator_ = 0;
    bool shutDown_ = false;
};

// Shortcuts to the current engine ------------------------------------------------------------
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
// Clones the template of that name from the resources store (null, logged, if missing).
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
void Destroy(Object* object, float delaySeconds = 0.f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

// Every live component of type T on active objects, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) return;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject* go) {
        if (found || go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy()))
            return;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                return;
            }
    });
    return found;
}
void LogDestroyedAccess(const char* what);

// GetComponent on a weak reference: a destroyed object gives a logged error and null.
template <class T>
T* GetComponentOf(const Ref<GameObject>& go) {
    GameObject* o = go.Get();
    if (!o || o->IsDestroyPending()) {
        LogDestroyedAccess(typeid(T).name());
        return nullptr;
    }
    return o->GetComponent<T>();
}

}  // namespace platform
