#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A loaded scene. Handles: 0 templates, 1 the persistent scene, 2.. loaded scenes.
struct Scene {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
    bool isLoaded = false;
    bool IsValid() const { return handle != 0; }
};

// An asynchronous scene load or unload; completes on a later frame (step 8), then runs its
// completion callbacks on the main thread.
class AsyncOperation {
  public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    // Runs `cb` when the operation completes (at once if it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> cb);

  private:
    friend class Scenes;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

// Builds a scene's objects; runs inside a build, so Awake and OnEnable of everything it makes
// run after it returns, in execution order.
using SceneBuilder = std::function<void()>;

class ObjectLifecycle;

// The scenes of one world: the buildable ones registered, the loaded ones and the loads and
// unloads under way. Held by the world; SceneManager is its face to the game.
class Scenes {
  public:
    explicit Scenes(ObjectLifecycle& objects) : objects_(objects) {}

    void Register(int buildIndex, const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    void ClearRegistry() { registry_.clear(); }
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, bool additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    Scene GetActiveScene() const;
    bool SetActiveScene(const Scene& scene);
    // The scene new objects go to when no build names one.
    int activeHandle() const { return activeHandle_; }
    const Scene* Find(int handle) const;
    Scene GetSceneByName(const std::string& name) const;
    int sceneCount() const { return int(loaded_.size()); }
    Scene GetSceneAt(int i) const;
    int BuildingScene() const { return building_; }
    // Runs the loads and unloads that are due (step 8).
    void ProcessPending(int64_t frame);
    void Reset();

  private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    struct PendingOp {
        enum class Kind { LoadSingle, LoadAdditive, Unload } kind;
        std::string name;
        int handle = 0;
        int64_t readyFrame = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    const Entry* FindEntry(const std::string& name) const;
    const Entry* FindEntry(int index) const;
    void Queue(PendingOp op);
    void UnloadNow(int handle);
    void BuildNow(const Entry& e, bool additive);

    ObjectLifecycle& objects_;
    std::vector<Entry> registry_;
    std::vector<Scene> loaded_;  // in load order
    std::vector<PendingOp> pending_;
    int nextHandle_ = 3;  // 2 is the untitled scene of objects made before any load
    int building_ = 0;
    int activeHandle_ = 2;
};

// The scenes of the running world.
class SceneManager {
  public:
    // Registers a buildable scene. The build index is its position in the build (0 loading,
    // 1 gameplay); map scenes are registered by name with index -1.
    static void Register(int buildIndex, const std::string& name, SceneBuilder builder);
    static bool IsRegistered(const std::string& name);
    static void ClearRegistry();

    // Single mode: unloads every loaded scene (objects surviving scene loads stay), then builds
    // this one now. Unknown index: logged error, nothing happens.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    // Builds the scene on a later frame; null for an unknown name (logged error).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, bool additive);
    // Destroys the scene's objects on a later frame; null if no such scene is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static Scene GetActiveScene();
    static bool SetActiveScene(const Scene& scene);
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene GetSceneAt(int i);

    // Handle of the scene under construction, or 0.
    static int BuildingScene();
};

}  // namespace platform
