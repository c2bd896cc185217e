#include "game/flow/services/session_port.h"

namespace game {
namespace {
SessionRef bound;  // the one session controller set up; lapses when it is destroyed
}  // namespace

SessionRef SessionPort::Current() {
    return bound;
}

void SessionPort::Bind(platform::Component* owner, SessionPort* port) {
    bound = SessionRef(owner, port);
}

}  // namespace game
