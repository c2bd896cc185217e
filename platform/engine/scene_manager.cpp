/*
 * Queues scene loads and unloads and carries them out in ProcessPending. A request looks up its
 * scene at once, so an unknown one is logged and not queued; the work waits for the frame it is
 * marked for. UnloadNow and BuildNow then update loaded_ and the active handle and have
 * ObjectLifecycle destroy or build the objects, after which the AsyncOperation, if there is one,
 * runs its callbacks. SceneManager passes its calls on to the Scenes of the running world.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace platform {
namespace {

void LogNotInBuild(int buildIndex) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings");
}
void LogNotInBuild(const std::string& name) {
    Log::Error("Scene '" + name +
               "' couldn't be loaded because it has not been added to the build settings");
}

// Assumes a world is running; BuildingScene goes through World::Current instead, so it can answer
// 0 without one.
Scenes& Running() {
    return World::Get().scenes;
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> cb) {
    if (done_)
        cb(*this);
    else
        callbacks_.push_back(std::move(cb));
}

// --- Scenes --------------------------------------------------------------------------------------

const Scenes::Entry* Scenes::FindEntry(const std::string& name) const {
    for (auto& e : registry_)
        if (e.name == name) return &e;
    return nullptr;
}
const Scenes::Entry* Scenes::FindEntry(int index) const {
    // Scenes known by name only share the index -1, so a negative index finds none of them.
    for (auto& e : registry_)
        if (e.buildIndex == index && index >= 0) return &e;
    return nullptr;
}

// Objects go first, while the scene can still be found in loaded_; the notice follows once it is
// gone. If the active scene was unloaded, the first one left takes over, or 2, the untitled scene,
// when none is.
void Scenes::UnloadNow(int handle) {
    objects_.DestroySceneObjects(handle);
    std::erase_if(loaded_, [&](const Scene& s) { return s.handle == handle; });
    objects_.NotifySceneUnloaded(handle);
    if (activeHandle_ == handle) activeHandle_ = loaded_.empty() ? 2 : loaded_.front().handle;
}

void Scenes::BuildNow(const Entry& e, bool additive) {
    if (!additive) {
        // Handles are copied because UnloadNow erases from loaded_.
        std::vector<int> handles;
        for (auto& s : loaded_) handles.push_back(s.handle);
        for (int h : handles) UnloadNow(h);
        objects_.DestroySceneObjects(-1);  // whatever was made outside any loaded scene
    }
    Scene scene{nextHandle_++, e.buildIndex, e.name, true};
    loaded_.push_back(scene);
    // An additive load becomes active only when it is the sole scene loaded.
    if (!additive || loaded_.size() == 1) activeHandle_ = scene.handle;
    // building_ stays set through EndBuild, so what runs there still sees this scene as the one
    // being built; the former value is put back afterwards.
    const int previous = building_;
    building_ = scene.handle;
    objects_.BeginBuild(scene.handle);
    e.builder();
    objects_.EndBuild();
    building_ = previous;
}

// A new entry replaces any with the same name or the same non-negative index: registering "B" at 1
// drops the "A" that held 1, while differently named scenes at -1 live side by side.
void Scenes::Register(int buildIndex, const std::string& name, SceneBuilder builder) {
    std::erase_if(registry_, [&](const Entry& e) {
        return e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex);
    });
    registry_.push_back({buildIndex, name, std::move(builder)});
}

bool Scenes::IsRegistered(const std::string& name) const {
    return FindEntry(name) != nullptr;
}

void Scenes::Queue(PendingOp op) {
    pending_.push_back(std::move(op));
}

// Only queues the load, marked ready for the current frame: asked for in frame 100 it is ready at
// 100, an async one at 101. The caller runs on with the old scenes still loaded. The null
// operation means there is nobody to notify.
void Scenes::LoadScene(int buildIndex) {
    const Entry* e = FindEntry(buildIndex);
    if (!e) return LogNotInBuild(buildIndex);
    Queue({PendingOp::Kind::LoadSingle, e->name, 0, Time::frameCount(), nullptr});
}

void Scenes::LoadScene(const std::string& name) {
    const Entry* e = FindEntry(name);
    if (!e) return LogNotInBuild(name);
    Queue({PendingOp::Kind::LoadSingle, e->name, 0, Time::frameCount(), nullptr});
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(const std::string& name, bool additive) {
    if (!FindEntry(name)) {
        LogNotInBuild(name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Queue({additive ? PendingOp::Kind::LoadAdditive : PendingOp::Kind::LoadSingle, name, 0,
           Time::frameCount() + 1, op});
    return op;
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(int buildIndex, bool additive) {
    const Entry* e = FindEntry(buildIndex);
    if (!e) {
        LogNotInBuild(buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(e->name, additive);
}

std::shared_ptr<AsyncOperation> Scenes::UnloadSceneAsync(const std::string& name) {
    Scene s = GetSceneByName(name);
    if (!s.IsValid()) {
        Log::Error("Scene '" + name + "' can't be unloaded because it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The handle is fixed now, so a scene of the same name loaded later is not the one unloaded.
    Queue({PendingOp::Kind::Unload, name, s.handle, Time::frameCount() + 1, op});
    return op;
}

const Scene* Scenes::Find(int handle) const {
    for (auto& s : loaded_)
        if (s.handle == handle) return &s;
    return nullptr;
}

// While the untitled scene is active, handle 2 is not in loaded_ and the result is an invalid
// Scene.
Scene Scenes::GetActiveScene() const {
    const Scene* s = Find(activeHandle_);
    return s ? *s : Scene{};
}

bool Scenes::SetActiveScene(const Scene& scene) {
    if (!Find(scene.handle)) return false;
    activeHandle_ = scene.handle;
    return true;
}

Scene Scenes::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded_)
        if (s.name == name) return s;
    return {};
}

Scene Scenes::GetSceneAt(int i) const {
    return i >= 0 && i < int(loaded_.size()) ? loaded_[size_t(i)] : Scene{};
}

void Scenes::ProcessPending(int64_t frame) {
    if (pending_.empty()) return;
    // Split before anything runs, so that a builder or callback may queue more; that work goes
    // into pending_ and waits for a later call.
    std::vector<PendingOp> due, later;
    for (auto& p : pending_) (p.readyFrame <= frame ? due : later).push_back(std::move(p));
    pending_ = std::move(later);
    for (auto& p : due) {
        if (p.kind == PendingOp::Kind::Unload) {
            UnloadNow(p.handle);
        } else if (const Entry* e = FindEntry(p.name)) {
            const Entry copy = *e;  // the builder may register scenes
            BuildNow(copy, p.kind == PendingOp::Kind::LoadAdditive);
        }
        if (p.op) {
            // Set before the callbacks, which are moved out: an OnCompleted made inside one runs
            // at once and does not touch the list being walked.
            p.op->done_ = true;
            auto callbacks = std::move(p.op->callbacks_);
            for (auto& cb : callbacks) cb(*p.op);
        }
    }
}

// Empties the lists without UnloadNow, so no objects are destroyed here and operations still in
// pending_ never report done.
void Scenes::Reset() {
    registry_.clear();
    loaded_.clear();
    pending_.clear();
    nextHandle_ = 3;
    building_ = 0;
}

// --- SceneManager: the running world's scenes ----------------------------------------------------

void SceneManager::Register(int buildIndex, const std::string& name, SceneBuilder builder) {
    Running().Register(buildIndex, name, std::move(builder));
}
bool SceneManager::IsRegistered(const std::string& name) {
    return Running().IsRegistered(name);
}
void SceneManager::ClearRegistry() {
    Running().ClearRegistry();
}
void SceneManager::LoadScene(int buildIndex) {
    Running().LoadScene(buildIndex);
}
void SceneManager::LoadScene(const std::string& name) {
    Running().LoadScene(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             bool additive) {
    return Running().LoadSceneAsync(name, additive);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, bool additive) {
    return Running().LoadSceneAsync(buildIndex, additive);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    return Running().UnloadSceneAsync(name);
}
Scene SceneManager::GetActiveScene() {
    return Running().GetActiveScene();
}
bool SceneManager::SetActiveScene(const Scene& scene) {
    return Running().SetActiveScene(scene);
}
Scene SceneManager::GetSceneByName(const std::string& name) {
    return Running().GetSceneByName(name);
}
int SceneManager::sceneCount() {
    return Running().sceneCount();
}
Scene SceneManager::GetSceneAt(int i) {
    return Running().GetSceneAt(i);
}
int SceneManager::BuildingScene() {
    World* w = World::Current();
    return w ? w->scenes.BuildingScene() : 0;
}

}  // namespace platform
