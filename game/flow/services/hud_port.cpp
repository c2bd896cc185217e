#include "game/flow/services/hud_port.h"

#include "game/flow/services/port_ref.h"

namespace game {
namespace {
NoHud noHud;             // stateless: every call does nothing
PortRef<HudPort> bound;  // the screen manager set up; lapses when it is destroyed
}  // namespace

HudPort& Hud() {
    if (HudPort* port = bound.Get()) return *port;
    return noHud;
}

void BindHud(platform::Component* owner, HudPort* port) {
    bound = PortRef<HudPort>(owner, port);
}

}  // namespace game
