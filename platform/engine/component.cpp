#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/time.h"

namespace platform {

Component::Component(const Component& o) : Object(o), enabled_(o.enabled_), cloner_(o.cloner_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}
const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}
bool Component::CompareTag(const std::string& t) const { return tag() == t; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine* e = Engine::Current()) e->OnEnabledChanged(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Engine* e = Engine::Current();
    if (!e || !gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyPending()) {
        // Starting a routine on an inactive object is refused, as the object could never
        // resume it.
        Log::Error("Coroutine couldn't be started because the game object '" + name() +
                   "' is inactive!");
        return {};
    }
    return e->routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle h) {
    if (Engine* e = Engine::Current()) e->routines().Stop(h);
}
void Component::StopAllCoroutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    if (Engine* e = Engine::Current()) e->routines().Invoke(this, std::move(fn), Time::time() + seconds);
}
void Component::CancelInvoke() {
    if (Engine* e = Engine::Current()) e->routines().CancelInvokes(this);
}
bool Component::IsInvoking() const {
    Engine* e = Engine::Current();
    return e && e->routines().HasInvokes(this);
}

}  // namespace platform
