/*
 * Double-buffers raw input per world: Push fills one list while Frame exposes the other, so an
 * event pushed mid-frame shows up after the next BeginFrame.
 */
#include "platform/engine/platform_events.h"

#include "platform/engine/world.h"

namespace platform {
namespace {
struct Queues {
    std::vector<PlatformEvent> incoming, frame;
};
Queues& Q() {
    return World::Get().Registry<Queues>();
}
}  // namespace

void PlatformEvents::Push(const PlatformEvent& e) {
    Q().incoming.push_back(e);
}
const std::vector<PlatformEvent>& PlatformEvents::Frame() {
    return Q().frame;
}
void PlatformEvents::BeginFrame() {
    Q().frame.clear();
    Q().frame.swap(Q().incoming);
}

}  // namespace platform
