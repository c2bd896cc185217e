#pragma once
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
    friend class SceneManager;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

// Builds a scene's objects; runs inside a build, so Awake and OnEnable of everything it makes
// run after it returns, in execution order.
using SceneBuilder = std::function<void()>;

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

    // Engine side.
    static void ProcessPending();  // step 8
    static void Reset();           // drop every scene and registration (engine shutdown)
    static int BuildingScene();    // handle of the scene under construction, or 0
};

}  // namespace platform
