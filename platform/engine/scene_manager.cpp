#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace platform {
namespace {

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

struct State {
    std::vector<Entry> registry;
    std::vector<Scene> loaded;  // in load order
    std::vector<PendingOp> pending;
    int nextHandle = 3;  // 2 is the untitled scene of objects made before any load
    int building = 0;
};
State& S() {
    static State s;
    return s;
}

const Entry* FindEntry(const std::string& name) {
    for (auto& e : S().registry)
        if (e.name == name) return &e;
    return nullptr;
}
const Entry* FindEntry(int index) {
    for (auto& e : S().registry)
        if (e.buildIndex == index && index >= 0) return &e;
    return nullptr;
}

void UnloadNow(int handle) {
    Engine::Get().DestroySceneObjects(handle);
    auto& l = S().loaded;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Scene& s) { return s.handle == handle; }), l.end());
    Engine::Get().NotifySceneUnloaded(handle);
    if (Engine::Get().ActiveSceneHandle() == handle)
        Engine::Get().SetActiveSceneHandle(l.empty() ? 2 : l.front().handle);
}

void BuildNow(const Entry& e, bool additive) {
    if (!additive) {
        std::vector<int> handles;
        for (auto& s : S().loaded) handles.push_back(s.handle);
        for (int h : handles) UnloadNow(h);
        Engine::Get().DestroySceneObjects(-1);  // whatever was made outside any loaded scene
    }
    Scene scene{S().nextHandle++, e.buildIndex, e.name, true};
    S().loaded.push_back(scene);
    if (!additive || S().loaded.size() == 1) Engine::Get().SetActiveSceneHandle(scene.handle);
    const int previous = S().building;
    S().building = scene.handle;
    Engine::Get().BeginBuild(scene.handle);
    e.builder();
    Engine::Get().EndBuild();
    S().building = previous;
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> cb) {
    if (done_)
        cb(*this);
    else
        callbacks_.push_back(std::move(cb));
}

void SceneManager::Register(int buildIndex, const std::string& name, SceneBuilder builder) {
    auto& r = S().registry;
    r.erase(std::remove_if(r.begin(), r.end(),
                           [&](const Entry& e) { return e.name == name || (buildIndex >= 0 && e.buildIndex == buildIndex); }),
            r.end());
    r.push_back({buildIndex, name, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) { return FindEntry(name) != nullptr; }
void SceneManager::ClearRegistry() { S().registry.clear(); }

void SceneManager::LoadScene(int buildIndex) {
    const Entry* e = FindEntry(buildIndex);
    if (!e) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    S().pending.push_back({PendingOp::Kind::LoadSingle, e->name, 0, Time::frameCount(), nullptr});
}

void SceneManager::LoadScene(const std::string& name) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    S().pending.push_back({PendingOp::Kind::LoadSingle, e->name, 0, Time::frameCount(), nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, bool additive) {
    const Entry* e = FindEntry(name);
    if (!e) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({additive ? PendingOp::Kind::LoadAdditive : PendingOp::Kind::LoadSingle, name, 0,
                           Time::frameCount() + 1, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, bool additive) {
    const Entry* e = FindEntry(buildIndex);
    if (!e) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    return LoadSceneAsync(e->name, additive);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene s = GetSceneByName(name);
    if (!s.IsValid()) {
        Log::Error("Scene '" + name + "' can't be unloaded because it is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({PendingOp::Kind::Unload, name, s.handle, Time::frameCount() + 1, op});
    return op;
}

Scene SceneManager::GetActiveScene() {
    const int h = Engine::Get().ActiveSceneHandle();
    for (auto& s : S().loaded)
        if (s.handle == h) return s;
    return {};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    for (auto& s : S().loaded)
        if (s.handle == scene.handle) {
            Engine::Get().SetActiveSceneHandle(s.handle);
            return true;
        }
    return false;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : S().loaded)
        if (s.name == name) return s;
    return {};
}

int SceneManager::sceneCount() { return int(S().loaded.size()); }
Scene SceneManager::GetSceneAt(int i) {
    return i >= 0 && i < int(S().loaded.size()) ? S().loaded[size_t(i)] : Scene{};
}
int SceneManager::BuildingScene() { return S().building; }

void SceneManager::ProcessPending() {
    if (S().pending.empty()) return;
    const int64_t frame = Time::frameCount();
    std::vector<PendingOp> due, later;
    for (auto& p : S().pending) (p.readyFrame <= frame ? due : later).push_back(std::move(p));
    S().pending = std::move(later);
    for (auto& p : due) {
        if (p.kind == PendingOp::Kind::Unload) {
            UnloadNow(p.handle);
        } else if (const Entry* e = FindEntry(p.name)) {
            const Entry copy = *e;  // the builder may register scenes
            BuildNow(copy, p.kind == PendingOp::Kind::LoadAdditive);
        }
        if (p.op) {
            p.op->done_ = true;
            auto callbacks = std::move(p.op->callbacks_);
            for (auto& cb : callbacks) cb(*p.op);
        }
    }
}

void SceneManager::Reset() {
    S().registry.clear();
    S().loaded.clear();
    S().pending.clear();
    S().nextHandle = 3;
    S().building = 0;
}

}  // namespace platform
