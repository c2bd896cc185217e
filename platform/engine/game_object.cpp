/*
 * Creates, finds, toggles and reparents game objects, leaving activation and component start-up to
 * the world's lifecycle. Changes to an object's flag, owner or scene are stored before the
 * lifecycle is called, so the hooks it runs see the new state. Find changes nothing and scans the
 * world's object list in order.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().lifecycle().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& owned : World::Get().store.objects) {
        GameObject* go = owned.get();
        if (!go || go->scene_ == 0 || !go->activeInHierarchy() || go->IsDestroyPending()) continue;
        // "A/B/C" looks for a root A, then for B/C below it. A root A with no active B/C is passed
        // over, and a later root of that name may still match.
        if (slash == std::string_view::npos) {
            if (go->name() == first) return go;
        } else if (!go->transform()->parent() && go->name() == first) {
            Transform* t = go->transform()->Find(path.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().lifecycle().RefreshActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    World::Get().lifecycle().OnComponentAttached(raw);
}

void GameObject::OnParentChanged() {
    // Without a parent the object keeps the scene it had; only its active state is worked out
    // again.
    Transform* p = transform_->parent();
    if (p) {
        const int scene = p->gameObject()->scene_;
        if (scene != scene_) {
            // The whole subtree now belongs to the parent's scene.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                g->scene_ = scene;
                for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
            }
        }
    }
    World::Get().lifecycle().RefreshActive(this);
}

}  // namespace platform
