/*
 * Supplies the shared parts of every component: its memory, the table of copy functions, and calls
 * forwarded to its object or the current world. Small components are carved from chunks and
 * recycled through free lists, one list per size class. Enabling, routines and delayed calls are
 * not handled here but passed to the world's lifecycle and scheduler, so without a world they have
 * little or no effect.
 */
#include "platform/engine/component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace platform {
namespace {

// Segregated free lists in 16-byte size classes up to 1 KiB, carved from 64 KiB chunks that
// live as long as the process. Main thread only, like everything that makes components.
class ComponentSlabs {
  public:
    // A granule must be able to hold a Node, since free blocks store their link in their own
    // memory.
    static constexpr std::size_t kGranule = 16, kMax = 1024, kChunk = 64 * 1024;
    void* Allocate(std::size_t size) {
        if (size > kMax) return ::operator new(size);
        // Rounds up to whole granules: 40 bytes gives 55 / 16 = 3, a 48-byte block.
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        Node*& head = free_[cls];
        if (!head) Refill(cls);
        Node* n = head;
        head = n->next;
        return n;
    }
    // The size must be the one given to Allocate, because blocks carry no header. The virtual
    // destructor makes delete pass the size of the real class, not of the base.
    void Release(void* p, std::size_t size) {
        if (!p) return;
        if (size > kMax) {
            ::operator delete(p);
            return;
        }
        const std::size_t cls = (size + kGranule - 1) / kGranule;
        Node* n = static_cast<Node*>(p);
        n->next = free_[cls];
        free_[cls] = n;
    }

  private:
    struct Node {
        Node* next;
    };
    void Refill(std::size_t cls) {
        const std::size_t bytes = cls * kGranule;
        char* chunk = static_cast<char*>(::operator new(kChunk));
        // The remainder stays unused: class 3 gets 65536 / 48 = 1365 blocks, with 16 bytes over.
        const std::size_t count = kChunk / bytes;
        // Thread the chunk in address order so consecutive allocations are adjacent.
        for (std::size_t i = count; i-- > 0;) {
            Node* n = reinterpret_cast<Node*>(chunk + i * bytes);
            n->next = free_[cls];
            free_[cls] = n;
        }
    }
    // Indexed directly by class, up to 1024 / 16 = 64, hence the extra entry.
    Node* free_[kMax / kGranule + 1] = {};
};

ComponentSlabs& Slabs() {
    static ComponentSlabs* s =
        new ComponentSlabs;  // never destroyed: components may outlive statics
    return *s;
}

}  // namespace

namespace {
// Built on first use, so registration works at any point of start-up.
std::unordered_map<std::type_index, Component::Cloner>& Cloners() {
    static std::unordered_map<std::type_index, Component::Cloner> m;
    return m;
}
}  // namespace

// Registering a type again replaces its cloner.
void Component::RegisterCloner(const std::type_info& type, Cloner cloner) {
    Cloners()[type] = cloner;
}
Component::Cloner Component::FindCloner(const std::type_info& type) {
    auto it = Cloners().find(type);
    return it == Cloners().end() ? nullptr : it->second;
}

void* Component::operator new(std::size_t size) {
    return Slabs().Allocate(size);
}
void Component::operator delete(void* p, std::size_t size) noexcept {
    Slabs().Release(p, size);
}

// Only the enabled flag and hook mask are carried over. The rest keeps its defaults, so a copy
// starts unattached, not awake and not live, ready for its own lifecycle.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_), hooks_(o.hooks_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// Returns a reference, so an unattached component needs a lasting empty string to refer to.
const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}
const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}
bool Component::CompareTag(const std::string& t) const {
    return tag() == t;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Changed before the lifecycle is told, so code it runs reads the new state.
    enabled_ = enabled;
    if (World* w = World::Current()) w->lifecycle().OnEnabledChanged(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Each refusal below, a missing world included, logs the same error and returns an empty
    // handle.
    World* w = World::Current();
    if (!w || !gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyPending()) {
        // Starting a routine on an inactive object is refused, as the object could never
        // resume it.
        Log::Error("Coroutine couldn't be started because the game object '" + name() +
                   "' is inactive!");
        return {};
    }
    return w->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle h) {
    if (World* w = World::Current()) w->routines().Stop(h);
}
void Component::StopAllCoroutines() {
    if (World* w = World::Current()) w->routines().StopAll(this);
}

// The delay becomes an absolute due time: 0.5 asked for at 12 is due at 12.5. Without a world the
// call is dropped.
void Component::Invoke(std::function<void()> fn, float seconds) {
    if (World* w = World::Current())
        w->routines().Invoke(this, std::move(fn), Time::time() + seconds);
}
void Component::CancelInvoke() {
    if (World* w = World::Current()) w->routines().CancelInvokes(this);
}
bool Component::IsInvoking() const {
    World* w = World::Current();
    return w && w->routines().HasInvokes(this);
}

}  // namespace platform
