/*
 * Keeps the current world's templates by name, each backed by a builder, a live object or both.
 * Registering a prefab stores only its builder; the first TryLoad runs it and caches the root,
 * which later loads return. Registering an object stores it directly with no builder to fall back
 * on. Load adds only the error line.
 */
#include "platform/engine/resources.h"

#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace platform {
namespace {
struct Entry {
    PrefabBuilder builder;
    Ref<GameObject> object;
};
// The running world's templates by name.
struct Templates {
    std::map<std::string, Entry> entries;
};
std::map<std::string, Entry>& Store() {
    return World::Get().Registry<Templates>().entries;
}
}  // namespace

void Resources::RegisterPrefab(const std::string& name, PrefabBuilder builder) {
    Entry& e = Store()[name];
    if (GameObject* old = e.object.Get()) DestroyImmediate(old);
    // Dropping the old object makes the next TryLoad build from the new builder.
    e = Entry{std::move(builder), {}};
}

void Resources::RegisterTemplate(const std::string& name, GameObject* object) {
    if (!object) return;
    Engine::Get().MakeTemplate(object);
    Entry& e = Store()[name];
    // Registering the same object again under its name must not destroy it.
    if (GameObject* old = e.object.Get(); old && old != object) DestroyImmediate(old);
    e = Entry{{}, Ref<GameObject>(object)};
}

bool Resources::Has(const std::string& name) {
    return Store().count(name) > 0;
}

GameObject* Resources::TryLoad(const std::string& name) {
    auto it = Store().find(name);
    if (it == Store().end()) return nullptr;
    // Map references survive insertions, so this one stays valid if the builder registers other
    // names.
    Entry& e = it->second;
    if (GameObject* t = e.object.Get()) return t;
    // An entry without a builder cannot be rebuilt once its object is gone, though Has still
    // reports it.
    if (!e.builder) return nullptr;
    Engine& engine = Engine::Get();
    engine.BeginTemplate();
    GameObject* root = e.builder();
    engine.EndTemplate();
    if (!root) return nullptr;
    root->SetPrefabName(name);
    e.object = Ref<GameObject>(root);
    return root;
}

std::vector<std::string> Resources::Names() {
    std::vector<std::string> names;
    names.reserve(Store().size());
    for (const auto& entry : Store()) names.push_back(entry.first);
    return names;
}

GameObject* Resources::Load(const std::string& name) {
    GameObject* t = TryLoad(name);
    if (!t) Log::Error("Resources: no template called '" + name + "'");
    return t;
}

void Resources::Clear() {
    // Store() goes through World::Get, so the check for a current world comes first.
    if (!World::Current()) return;
    for (auto& [name, e] : Store())
        if (GameObject* t = e.object.Get()) DestroyImmediate(t);
    Store().clear();
}

}  // namespace platform
