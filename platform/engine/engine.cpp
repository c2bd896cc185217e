/*
 * Keeps a world of objects alive and drives it frame by frame: creating, cloning, waking,
 * disabling and destroying. Awaken puts each newly woken component in newComponents_ and
 * pendingStart_; Step merges the first into the sorted update list and drains the second through
 * Start before Update runs. An open build holds waking back until the outermost EndBuild. Destroy
 * marks and queues, DestroyNow and DestroyComponentNow do the removal, and Bury keeps the memory
 * of components that the update list still points at. Game callbacks may destroy objects, so the
 * waking and Start loops walk Refs, while the per-frame hook loops rely on those buried components
 * staying readable.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/clone_fixups.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/log.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace platform {
namespace {

// Objects here are kept inactive by CollectActivation, so their components do not wake. The value
// 0 also means "no scene given" to BeginBuild.
constexpr int kTemplateScene = 0;
// The negative handle in DestroySceneObjects sweeps scenes above this number, so persistent
// objects and templates survive it.
constexpr int kPersistentScene = 1;

// Lower execution order first, then the earlier sequence number: order -5 with sequence 9 comes
// before order 0 with sequence 1. The sorts and the merge of the update list must share this one
// ordering.
bool Before(const Component* a, const Component* b) {
    return a->ExecutionOrderCached() != b->ExecutionOrderCached()
               ? a->ExecutionOrderCached() < b->ExecutionOrderCached()
               : a->Sequence() < b->Sequence();
}

}  // namespace

void LogDestroyedAccess(const char* what) {
    Log::Error(std::string("GetComponent<") + what + "> was asked of a destroyed object");
}

// previous_ takes the running world in the initializer list, before the body replaces it, so that
// the destructor can put it back.
Engine::Engine(const EngineOptions& options)
    : options_(options), world_(std::make_unique<World>(*this, *this)), previous_(World::running_) {
    World::running_ = world_.get();
    Log::SetEcho(options.logEcho);
    Random::InitState(options.seed);
    Application::ResetForTests();
    world_->store.objects.reserve(1024);
    updateList_.reserve(1024);
}

// Shutdown does nothing if it has run already. The running world changes only if it is still this
// engine's, so deleting an older engine leaves a newer one running.
Engine::~Engine() {
    Shutdown();
    // The engine made before this one may already be gone (engines deleted out of order).
    if (World::running_ == world_.get())
        World::running_ = World::IsLive(previous_) ? previous_ : nullptr;
}

Engine& Engine::Get() {
    return World::Get().engine();
}
// Returns null when no world is running, for callers that must cope without an engine.
Engine* Engine::Current() {
    World* w = World::Current();
    return w ? &w->engine() : nullptr;
}

// Makes `engine` the running one until the scope ends. Scopes nest and must end in reverse order,
// and the previous world has to outlive the scope because its pointer is put back unchecked.
Engine::Scope::Scope(Engine& engine) : previous_(World::running_) {
    World::running_ = engine.world_.get();
}
Engine::Scope::~Scope() {
    World::running_ = previous_;
}

// Systems are held by plain pointer, so one must be removed before it dies. Adding a system twice
// has no effect, and the stable sort keeps systems of equal order in the order they were added.
void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
    systems_.push_back(s);
    std::stable_sort(systems_.begin(), systems_.end(), [](EngineSystem* a, EngineSystem* b) {
        return a->SystemOrder() < b->SystemOrder();
    });
}

void Engine::RemoveSystem(EngineSystem* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

// --- Objects -----------------------------------------------------------------------------------

int Engine::CurrentCreationScene() const {
    // An open template wins over everything, then the scene named by the surrounding build, then
    // the active scene. A buildScene_ of 0 means that no build has named one.
    if (templateDepth_ > 0) return kTemplateScene;
    if (buildDepth_ > 0 && buildScene_ != 0) return buildScene_;
    return world_->scenes.activeHandle();
}

// The store owns the object; the returned pointer is a plain view of it. slot_ is the object's
// index in the store, taken from the last freed slot if there is one, and DestroyNow needs it to
// give the slot back.
GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    World::ObjectStore& store = world_->store;
    if (!store.freeSlots.empty()) {
        go->slot_ = store.freeSlots.back();
        store.freeSlots.pop_back();
        store.objects[go->slot_] = std::move(owned);
    } else {
        go->slot_ = store.objects.size();
        store.objects.push_back(std::move(owned));
    }
    // A child joins its parent's scene, which may differ from the active one, for example under a
    // persistent parent.
    go->scene_ =
        parent && templateDepth_ == 0 ? parent->gameObject()->scene_ : CurrentCreationScene();
    if (templateDepth_ > 0) go->scene_ = kTemplateScene;
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go;
    go->transform_ = t.get();
    // The Transform goes in first and stays at index 0. DestroyNow relies on this when it removes
    // components from the back until one is left.
    go->components_.push_back(std::move(t));
    go->activeInHierarchy_ = go->scene_ != kTemplateScene;
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

// Fixes the sort key, then decides when to wake the component. On an inactive object it waits for
// RefreshActive to collect it, inside a build it waits for the outermost EndBuild, and otherwise
// Awake and OnEnable run before this returns.
void Engine::OnComponentAttached(Component* c) {
    // The cached order has 16 bits, so execution orders must lie within -32768 to 32767.
    c->order_ = int16_t(c->ExecutionOrder());
    c->seq_ = nextSeq_++;
    GameObject* go = c->gameObject_;
    if (go->scene_ == kTemplateScene || c->isTransform_ || !go->activeInHierarchy_) return;
    if (buildDepth_ > 0) {
        heldAwake_.push_back(c);
        return;
    }
    std::vector<Component*> one{c};
    Awaken(one);
}

// Hands out the scratch lists of the next nesting level and returns them, emptied, when done.
class Engine::ScratchLease {
  public:
    // Taking the lease raises activationDepth_ and the destructor lowers it again, so leases must
    // end in reverse order. Clearing the lists keeps their capacity for the next use.
    explicit ScratchLease(Engine& e) : engine_(e), scratch_(e.LeaseScratch()) {}
    ~ScratchLease() {
        scratch_.enable.clear();
        scratch_.disable.clear();
        scratch_.refs.clear();
        --engine_.activationDepth_;
    }
    ActivationScratch* operator->() { return &scratch_; }

  private:
    Engine& engine_;
    ActivationScratch& scratch_;
};

// Each nesting level has its own lists, so a callback that activates something else cannot
// overwrite those in use. RefreshActive may hold level 0 and its Awaken level 1; a RefreshActive
// called from an Awake then gets level 2. The vector stores pointers, so growing it does not move
// the lists of outer levels.
Engine::ActivationScratch& Engine::LeaseScratch() {
    if (activationDepth_ == activationScratch_.size())
        activationScratch_.push_back(std::make_unique<ActivationScratch>());
    return *activationScratch_[activationDepth_++];
}

// Awake then OnEnable, component by component, in the order given (already sorted by caller
// where execution order matters).
void Engine::Awaken(std::vector<Component*>& comps) {
    ScratchLease scratch(*this);
    std::vector<Ref<Component>>& refs = scratch->refs;
    // Refs replace the raw pointers before the first callback, since an Awake may destroy
    // components further down the list.
    refs.assign(comps.begin(), comps.end());
    for (Ref<Component>& r : refs) {
        Component* c = r.Get();
        // Checked again for each component, because an earlier callback may have switched the
        // object off. A component skipped for that reason keeps awake_ false and is collected
        // again when its object next becomes active.
        if (!c || c->IsDestroyPending() || !c->gameObject_->activeInHierarchy_) continue;
        if (!c->awake_) {
            // The flag and both queues are set before the call. A nested activation then cannot
            // run Awake twice, and a component destroyed in its own Awake can be taken out of the
            // queues.
            c->awake_ = true;
            newComponents_.push_back(c);
            pendingStart_.push_back(c);
            c->Awake();
            // Awake may have destroyed the component, and c must not be touched then.
            if (!r) continue;
        }
        Activate(c);
    }
}

// live_ means that OnEnable has run without a matching OnDisable. Setting it before the callback
// stops a nested call from running OnEnable again. A disabled component still gets its Awake but
// stops here until it is enabled.
void Engine::Activate(Component* c) {
    if (c->live_ || !c->enabled_ || !c->awake_ || !c->gameObject_->activeInHierarchy_) return;
    c->live_ = true;
    c->OnEnable();
}

void Engine::Deactivate(Component* c, bool stopRoutines) {
    // Comes before the live_ check, so the routines of a component that was already disabled stop
    // too.
    if (stopRoutines) world_->routines().StopAll(c);
    if (!c->live_) return;
    c->live_ = false;
    c->OnDisable();
}

void Engine::OnEnabledChanged(Component* c) {
    if (c->isTransform_ || c->gameObject_->scene_ == kTemplateScene) return;
    if (c->enabled_) {
        if (!c->awake_) return;  // will awake with its object
        Activate(c);
    } else {
        // Disabling just the component leaves its routines running; deactivating its object,
        // through RefreshActive, stops them.
        Deactivate(c, false);
    }
}

// Updates the active flags of a subtree and lists the components of objects whose state flipped,
// parents before children. It runs no callback, so the tree cannot change during the walk.
// Switching on a parent whose child has activeSelf_ false collects nothing from that child: its
// state was false and stays false.
void Engine::CollectActivation(GameObject* go, bool parentActive, std::vector<Component*>& enable,
                               std::vector<Component*>& disable) {
    const bool now = parentActive && go->activeSelf_ && go->scene_ != kTemplateScene;
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        for (auto& c : go->components_) {
            if (c->isTransform_) continue;
            (now ? enable : disable).push_back(c.get());
        }
    }
    for (Transform* child : go->transform_->children())
        CollectActivation(child->gameObject(), now, enable, disable);
}

void Engine::RefreshActive(GameObject* go) {
    Transform* p = go->transform_->parent();
    // A root counts as having an active parent, so its own activeSelf_ decides.
    const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    ScratchLease scratch(*this);
    std::vector<Component*>& enable = scratch->enable;
    std::vector<Component*>& disable = scratch->disable;
    CollectActivation(go, parentActive, enable, disable);
    std::vector<Ref<Component>>& off = scratch->refs;
    off.assign(disable.begin(), disable.end());
    // Disabling finishes before any waking starts. These callbacks can destroy components listed
    // later, hence the Refs.
    for (Ref<Component>& r : off)
        if (Component* c = r.Get()) Deactivate(c, true);
    if (enable.empty()) return;
    // A build delays waking but not OnDisable, which has already run above.
    if (buildDepth_ > 0) {
        heldAwake_.insert(heldAwake_.end(), enable.begin(), enable.end());
        return;
    }
    Awaken(enable);
}

// Every call must be paired with EndBuild. The old scene is pushed even when sceneHandle is 0,
// which keeps the surrounding scene, so that each EndBuild has exactly one entry to pop.
void Engine::BeginBuild(int sceneHandle) {
    buildSceneStack_.push_back(buildScene_);
    if (sceneHandle != 0) buildScene_ = sceneHandle;
    ++buildDepth_;
}

void Engine::EndBuild() {
    --buildDepth_;
    buildScene_ = buildSceneStack_.back();
    buildSceneStack_.pop_back();
    if (buildDepth_ > 0) return;
    std::vector<Component*> held;
    // Emptied before any callback runs, so a build opened from an Awake gathers into a fresh list.
    held.swap(heldAwake_);
    // Components were held in the order they were attached or collected; sorting them makes
    // execution order apply across the whole build.
    std::stable_sort(held.begin(), held.end(), Before);
    Awaken(held);
}

// Turns a live tree into a template. The whole subtree is marked before the first OnDisable, so
// callbacks see it already inactive and in the template scene.
void Engine::MakeTemplate(GameObject* object) {
    if (!object || object->scene_ == kTemplateScene) return;
    object->transform_->SetParent(nullptr, true);
    std::vector<GameObject*> stack{object};
    std::vector<Component*> disable;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = kTemplateScene;
        g->activeInHierarchy_ = false;
        for (auto& c : g->components_) disable.push_back(c.get());
        for (Transform* ch : g->transform_->children_) stack.push_back(ch->gameObject());
    }
    for (Component* c : disable) Deactivate(c, true);
}

// Counted, so template blocks can nest. Until the outermost one ends, new objects land in the
// template scene and their components are not woken.
void Engine::BeginTemplate() {
    ++templateDepth_;
}
void Engine::EndTemplate() {
    --templateDepth_;
}

// Copies one object and, recursively, its children, without running Awake or OnEnable. Instantiate
// must have set the active fixups first, because each original's id is recorded there with its
// copy.
GameObject* Engine::CloneTree(const GameObject* src, Transform* parent, int scene,
                              bool isTemplate) {
    GameObject* go = CreateObject(src->name_, nullptr);
    go->scene_ = isTemplate ? kTemplateScene : scene;
    go->activeSelf_ = src->activeSelf_;
    // Instantiate later runs CollectActivation, which lists only objects whose state flips.
    // Starting at false makes each copy that should be active count as a flip, so its components
    // get woken.
    go->activeInHierarchy_ = false;
    go->tag_ = src->tag_;
    go->layer_ = src->layer_;
    go->prefabName_ = src->prefabName_;
    auto* fx = detail::ActiveCloneFixups();
    fx->map[src->InstanceId()] = go;
    fx->map[src->transform_->InstanceId()] = go->transform_;
    go->transform_->localPosition_ = src->transform_->localPosition_;
    go->transform_->localRotation_ = src->transform_->localRotation_;
    go->transform_->localScale_ = src->transform_->localScale_;
    if (parent) {
        // Linked by hand, so the local position, rotation and scale copied above stay as they are.
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
    }
    for (auto& c : src->components_) {
        if (c->isTransform_) continue;
        // typeid on the dereferenced pointer gives the component's actual class, so the cloner
        // copies the derived type and not just the base.
        const Component::Cloner cloner = Component::FindCloner(typeid(*c));
        if (!cloner) {
            Log::Error("Instantiate: a component of '" + src->name_ +
                       "' cannot be copied; left out");
            // With no entry in the map, references to this component keep pointing at the
            // original.
            continue;
        }
        Component* copy = cloner(*c);
        fx->map[c->InstanceId()] = copy;
        copy->gameObject_ = go;
        go->components_.emplace_back(copy);
    }
    for (Transform* child : src->transform_->children_)
        CloneTree(child->gameObject(), go->transform_, scene, isTemplate);
    return go;
}

// Copies the tree, redirects its inner references, assigns sort keys and only then wakes the
// copies. The surrounding build keeps callbacks from seeing a half-finished tree; if another build
// is already open, waking waits for that one to end. Returns null if the original is null or about
// to be destroyed.
GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->IsDestroyPending()) {
        Log::Error("Instantiate: the object to clone is null or destroyed");
        return nullptr;
    }
    const bool asTemplate = templateDepth_ > 0;
    const int scene = asTemplate ? kTemplateScene
                      : parent   ? parent->gameObject()->scene_
                                 : CurrentCreationScene();
    detail::CloneFixups fx;
    // fx lives on this stack frame, so the active pointer is cleared again as soon as the copying
    // is done.
    detail::SetActiveCloneFixups(&fx);
    BeginBuild(scene);
    GameObject* root = CloneTree(original, parent, scene, asTemplate);
    detail::SetActiveCloneFixups(nullptr);
    // Point references into the original tree at the copies.
    for (detail::RefBase* r : fx.refs) {
        auto it = fx.map.find(r->index_);
        // A reference to something outside the cloned tree has no entry and stays shared with the
        // original.
        if (it == fx.map.end()) continue;
        // The map is keyed by index alone. Looking up index and generation together leaves a stale
        // reference untouched, even if its index now belongs to an object in the tree.
        if (detail::ObjectTable::Lookup(r->index_, r->generation_) == nullptr) continue;
        r->index_ = it->second->InstanceId();
        r->generation_ = it->second->Generation();
    }
    // Sequence numbers and execution orders of the copies, then activation.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_) {
            // Cloned components did not pass through OnComponentAttached, so they get their sort
            // key here. Parents are numbered before children, and the last sibling comes first
            // because the stack pops from the back.
            c->order_ = int16_t(c->ExecutionOrder());
            c->seq_ = nextSeq_++;
        }
        for (Transform* ch : g->transform_->children_) stack.push_back(ch->gameObject());
    }
    if (!asTemplate) {
        Transform* p = root->transform_->parent_;
        // The copies go to heldAwake_ and not straight to Awaken, so that EndBuild sorts them with
        // everything else the build holds.
        std::vector<Component*> enable, disable;
        CollectActivation(root, p ? p->gameObject()->activeInHierarchy_ : true, enable, disable);
        heldAwake_.insert(heldAwake_.end(), enable.begin(), enable.end());
    }
    EndBuild();
    return root;
}

// Without a delay the object, or a whole object tree, is marked pending at once but stays in
// memory until ProcessDestroyQueue. With a delay nothing is marked. The due time is on the game
// clock: a delay of 2 at time 10 falls due at 12, and a paused game postpones it.
void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->destroyPending_ = delay <= 0 ? true : g->destroyPending_;
            for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
        }
    } else if (delay <= 0) {
        object->destroyPending_ = true;
    }
    // Index and generation are stored in place of a pointer, since the object may be destroyed
    // some other way before its time comes.
    destroyQueue_.push_back({object->InstanceId(), object->Generation(), Time::time() + delay});
}

void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

// Runs OnDisable, then OnDestroy if the component ever woke, and then removes it. Either callback
// may destroy the component itself, so the Ref is checked after each.
void Engine::DestroyComponentNow(Component* c) {
    if (c->isTransform_) {
        Log::Error("Destroying the Transform component is not allowed; destroy the object instead");
        return;
    }
    GameObject* go = c->gameObject_;
    Ref<Component> ref(c);
    Deactivate(c, true);
    world_->routines().CancelInvokes(c);
    if (!ref) return;
    if (c->awake_) c->OnDestroy();
    if (!ref) return;
    auto drop = [c](std::vector<Component*>& v) {
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    };
    // These queues hold raw pointers and must forget the component before its memory can go. The
    // update list is left to Bury and CompactUpdateList.
    drop(newComponents_);
    drop(pendingStart_);
    drop(heldAwake_);
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            // Moved out before the erase, so the component has already left its object when Bury
            // frees it.
            std::unique_ptr<Component> owned = std::move(*it);
            comps.erase(it);
            Bury(std::move(owned));
            break;
        }
}

// Takes a whole subtree down in passes: mark everything, run every OnDisable, run OnDestroy, then
// free from the leaves up. An OnDestroy can therefore still find the other objects of the tree,
// unless a callback has destroyed them.
void Engine::DestroyNow(GameObject* root) {
    if (!root) return;
    Ref<GameObject> rootRef(root);
    // Collect the subtree, parents first.
    std::vector<Ref<GameObject>> all;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyPending_ = true;
        all.emplace_back(g);
        for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
    }
    // OnDisable for everything live, then OnDestroy for everything awake.
    for (auto& r : all)
        if (GameObject* g = r.Get()) {
            g->activeInHierarchy_ = false;
            // Indexed, with the size read again each time, because a callback may add or remove
            // components and would invalidate iterators.
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                Deactivate(c, true);
                world_->routines().CancelInvokes(c);
            }
        }
    for (auto& r : all)
        if (GameObject* g = r.Get())
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->awake_ && !c->isTransform_) c->OnDestroy();
            }
    if (!rootRef) return;  // destroyed by a callback already
    if (Transform* p = root->transform_->parent_) {
        auto& sib = p->children_;
        // Only the root has a parent that survives, so only this link needs cutting.
        sib.erase(std::remove(sib.begin(), sib.end(), root->transform_), sib.end());
        root->transform_->parent_ = nullptr;
    }
    // Children first, so that no transform outlives its parent's bookkeeping.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = it->Get();
        if (!g) continue;
        auto drop = [g](std::vector<Component*>& v) {
            // Must come before Bury, which clears the gameObject_ that this match depends on.
            v.erase(std::remove_if(v.begin(), v.end(),
                                   [g](Component* c) { return c->gameObject_ == g; }),
                    v.end());
        };
        drop(newComponents_);
        drop(pendingStart_);
        drop(heldAwake_);
        // Read now, because g is gone after the reset below and the slot still has to go on the
        // free list.
        const size_t slot = g->slot_;
        g->transform_->children_.clear();
        // Components go before the object (their destructors may look at it).
        while (g->components_.size() > 1) {
            std::unique_ptr<Component> c = std::move(g->components_.back());
            g->components_.pop_back();
            Bury(std::move(c));
        }
        world_->store.objects[slot].reset();
        world_->store.freeSlots.push_back(slot);
    }
}

// Works on the root, so passing a child keeps its whole tree. Templates are left where they are.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform_->root()->gameObject();
    if (root->scene_ == kTemplateScene) return;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = kPersistentScene;
        for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
    }
}

// A negative handle means every scene except the template and persistent ones. Roots are gathered
// first, because callbacks may create objects and make the store reallocate during the walk.
// Children go with their root.
void Engine::DestroySceneObjects(int sceneHandle) {
    std::vector<Ref<GameObject>> roots;
    for (auto& o : world_->store.objects)
        if (o && !o->transform_->parent_ &&
            (o->scene_ == sceneHandle || (sceneHandle < 0 && o->scene_ > kPersistentScene)))
            roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* g = r.Get()) DestroyNow(g);
}

void Engine::NotifySceneUnloaded(int handle) {
    for (EngineSystem* s : systems_) s->OnSceneUnloaded(handle);
}

void Engine::ProcessDestroyQueue() {
    if (destroyQueue_.empty()) return;
    const double now = Time::time();
    std::vector<PendingDestroy> queue;
    // Swapped out, so a Destroy called from a callback lands in the new queue and is handled in
    // the next frame. Entries that are not yet due are put back.
    queue.swap(destroyQueue_);
    for (const PendingDestroy& d : queue) {
        if (d.atTime > now) {
            destroyQueue_.push_back(d);
            continue;
        }
        Object* o = detail::ObjectTable::Lookup(d.index, d.generation);
        if (!o) continue;
        DestroyImmediate(o);
    }
}

void Engine::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> all;
    // The zombie test has to come first, since Bury clears gameObject_. Components woken since the
    // last merge are still in newComponents_ and are added separately.
    for (Component* c : updateList_)
        if (!c->zombie_ && c->gameObject_->activeInHierarchy_) all.emplace_back(c);
    for (Component* c : newComponents_) all.emplace_back(c);
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationPause(paused);
}

// --- The frame ---------------------------------------------------------------------------------

void Engine::CompactUpdateList() {
    // Drops buried components and merges new ones in. Step calls it between hook loops, never
    // inside one, so those loops can hold a reference to a hot_ list and a fixed count.
    bool changed = false;
    if (updateListDirty_) {
        // The pointers leave updateList_ and the hot_ lists before graveyard_.clear() frees what
        // they point at.
        auto dead = [](Component* c) { return c->zombie_; };
        updateList_.erase(std::remove_if(updateList_.begin(), updateList_.end(), dead),
                          updateList_.end());
        for (auto& h : hot_) h.erase(std::remove_if(h.begin(), h.end(), dead), h.end());
        graveyard_.clear();
        updateListDirty_ = false;
    }
    if (!newComponents_.empty()) {
        std::vector<Component*> fresh;
        fresh.swap(newComponents_);
        std::stable_sort(fresh.begin(), fresh.end(), Before);
        const size_t mid = updateList_.size();
        updateList_.insert(updateList_.end(), fresh.begin(), fresh.end());
        // Both halves are sorted, so a merge is enough: orders 0, 0, 10 with fresh -5, 10 give -5,
        // 0, 0, 10, 10.
        std::inplace_merge(updateList_.begin(), updateList_.begin() + long(mid), updateList_.end(),
                           Before);
        // Tells Bury that the list now points at the component and its memory must be kept for a
        // while.
        for (Component* c : fresh) c->inUpdateList_ = true;
        changed = true;
    }
    if (!changed) return;
    // Refilled from updateList_, so each list inherits its order. Bit 0 stands for Update, bit 1
    // for LateUpdate and bit 2 for FixedUpdate: a hooks_ of 5 puts a component in hot_[0] and
    // hot_[2].
    for (auto& h : hot_) h.clear();
    for (Component* c : updateList_)
        for (int k = 0; k < 3; ++k)
            if (c->hooks_ & (1 << k)) hot_[k].push_back(c);
}

// Takes ownership of a removed component. A hook loop may still hold its pointer, so a component
// on the update list stays readable, with live_ false, until the next CompactUpdateList. One that
// never got there is freed on return.
void Engine::Bury(std::unique_ptr<Component> c) {
    c->ReleaseIdentity();
    c->zombie_ = true;
    c->live_ = false;
    c->gameObject_ = nullptr;
    if (c->inUpdateList_) {
        updateListDirty_ = true;
        graveyard_.push_back(std::move(c));
    }
}

void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    // A component woken during a Start goes into the new queue and gets its own Start in the next
    // frame.
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), Before);
    std::vector<Ref<Component>> refs(batch.begin(), batch.end());
    for (Ref<Component>& r : refs) {
        Component* c = r.Get();
        if (!c || c->started_) continue;
        if (!c->live_) {
            pendingStart_.push_back(c);  // starts when first enabled
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void Engine::Step(float realSeconds) {
    const Scope running(*this);
    Time::State& t = world_->time;
    // Headless runs and negative times use the fixed frame length, which makes the step
    // independent of the wall clock.
    float real = options_.headless || realSeconds < 0 ? options_.fixedFrameSeconds : realSeconds;
    // After a stall of 2 seconds the clocks advance by a third of a second, not by 2.
    if (real > 1.f / 3.f) real = 1.f / 3.f;
    t.unscaledDeltaTime = real;
    // A paused application (in the background, or under a full-screen ad) keeps drawing and
    // hearing its services on real time, but its game clock stands still.
    t.deltaTime = Application::isPaused() ? 0.f : real * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += real;
    t.realtime += real;
    ++t.frameCount;

    // 1. Platform events.
    PlatformEvents::BeginFrame();
    // Indexed, because a system may add or remove systems during the call.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PollEvents();

    // 2. Fixed steps on scaled time (at most 8 per frame, so a slow frame cannot snowball).
    CompactUpdateList();
    fixedAccumulator_ += t.deltaTime;
    int fixedSteps = 0;
    // Time left over is carried to the next frame: starting from zero, a frame of 0.05 with a step
    // of 0.02 runs twice and keeps about 0.01.
    while (fixedAccumulator_ >= t.fixedDeltaTime && fixedSteps < 8) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++fixedSteps;
        const std::vector<Component*>& fixed = hot_[2];
        const size_t n = fixed.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixed[i];
            // live_ is false for disabled and for buried components. One that has not had its
            // Start yet gets no FixedUpdate.
            if (c->live_ && c->started_) c->FixedUpdate();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(t.fixedDeltaTime);
    }
    // After eight steps the remaining time is dropped, so one slow frame does not burden the next.
    if (fixedSteps == 8) fixedAccumulator_ = 0;

    // 3. Start, then Update.
    CompactUpdateList();
    // Components woken by the fixed steps were merged just above, so they get both Start and
    // Update in this frame. Those woken during Start or Update wait for the next frame.
    RunStarts();
    {
        const std::vector<Component*>& list = hot_[0];
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            // Components live wherever their objects were allocated; fetch ahead of the walk.
            if (i + 8 < n) __builtin_prefetch(list[i + 8]);
            Component* c = list[i];
            if (c->live_ && c->started_) c->Update();
        }
    }

    // 4. Routines and delayed calls.
    world_->routines().ResumeFrame();

    // 5. Tweens, animators, particles, audio.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterRoutines();

    // 6. LateUpdate, camera rig.
    {
        // Last rebuilt before Start, so a component created during Update gets its first
        // LateUpdate in the next frame.
        const std::vector<Component*>& list = hot_[1];
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c->live_ && c->started_) c->LateUpdate();
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate();

    // 7. Render.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    // 8. End of frame.
    world_->routines().ResumeEndOfFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
    // Runs after rendering, so an object destroyed during the frame goes before the next one
    // begins, and before pending scene work is handled.
    ProcessDestroyQueue();
    world_->scenes.ProcessPending(t.frameCount);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before any callback, so a nested Shutdown returns at once.
    shutDown_ = true;
    // Another engine may be the running one, and the callbacks below must find this engine's
    // world.
    const Scope running(*this);
    {
        std::vector<Ref<Component>> all;
        for (Component* c : updateList_)
            if (!c->zombie_) all.emplace_back(c);
        for (Component* c : newComponents_) all.emplace_back(c);
        for (auto& r : all)
            if (Component* c = r.Get()) c->OnApplicationQuit();
    }
    world_->routines().Clear();
    std::vector<Ref<GameObject>> roots;
    for (auto& o : world_->store.objects)
        if (o && !o->transform_->parent_) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* g = r.Get()) DestroyNow(g);
    // Also frees objects that callbacks created after the roots were gathered.
    world_->store.objects.clear();
    world_->store.freeSlots.clear();
    updateList_.clear();
    for (auto& h : hot_) h.clear();
    graveyard_.clear();
    updateListDirty_ = false;
    world_->scenes.Reset();
    Resources::Clear();
    systems_.clear();
}

// --- Shortcuts -----------------------------------------------------------------------------------

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return Engine::Get().Instantiate(original, parent);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    GameObject* go = Engine::Get().Instantiate(original, parent);
    // Outside a build, Awake and OnEnable have already run at this point and saw the pose copied
    // from the original.
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

// Returns null if no template is found under that name.
GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    GameObject* t = Resources::Load(templateName);
    return t ? Engine::Get().Instantiate(t, parent) : nullptr;
}

void Destroy(Object* object, float delay) {
    Engine::Get().Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    Engine::Get().DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Get().DontDestroyOnLoad(object);
}

}  // namespace platform
