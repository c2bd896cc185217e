/*
 * Holds callbacks until their real-time delay has passed and runs them from PollEvents, in a later
 * frame than the one they were posted in. Post joins the current engine, if there is one, before
 * it queues the item. Both paths compare the frame count with lastFrame_, and a count that went
 * backwards empties the queue and reseeds the random stream.
 */
#include "platform/services/service_dispatcher.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace platform {

ServiceDispatcher& ServiceDispatcher::Get() {
    static ServiceDispatcher d;
    return d;
}

void ServiceDispatcher::Attach() {
    // A new engine restarts the frame count: what was pending belonged to the old one.
    if (Time::frameCount() < lastFrame_) Clear();
    lastFrame_ = Time::frameCount();
    if (Engine* e = Engine::Current()) e->AddSystem(this);  // no-op when already registered
}

void ServiceDispatcher::Post(float delaySeconds, std::function<void()> fn) {
    Attach();
    queue_.push_back({Time::realtimeSinceStartup() + std::max(0.f, delaySeconds),
                      Time::frameCount(), nextSeq_++, std::move(fn)});
}

double ServiceDispatcher::Draw() {
    if (!seeded_) {
        rng_ = Random::Seed() ^ 0x9E3779B97F4A7C15ull;
        seeded_ = true;
    }
    // splitmix64
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; divided by 2^53 they give at most 1 - 2^-53, so 1.0 is
    // not reached.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

void ServiceDispatcher::Clear() {
    queue_.clear();
    seeded_ = false;
    lastFrame_ = 0;
}

void ServiceDispatcher::PollEvents() {
    if (Time::frameCount() < lastFrame_) Clear();
    lastFrame_ = Time::frameCount();
    const double now = Time::realtimeSinceStartup();
    const int64_t frame = Time::frameCount();
    // An item posted in frame 10 with no delay is due at once but waits for frame 11.
    auto due = [&](const Item& i) { return i.frame < frame && i.due <= now + 1e-9; };
    auto split =
        std::stable_partition(queue_.begin(), queue_.end(), [&](const Item& i) { return !due(i); });
    if (split == queue_.end()) return;
    std::vector<Item> batch(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    queue_.erase(split, queue_.end());
    // Due time ranks first: a later post with a shorter delay runs earlier, and seq settles equal
    // times.
    std::sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // Callbacks may post again; those land in queue_ for a later frame.
    for (auto& i : batch) i.fn();
}

}  // namespace platform
