/*
 * Turns a nearby explosion into a camera shake. Awake hooks the explosive's notification, Start
 * keeps a reference to the current session, and the distance is measured only when the blast
 * happens.
 */
#include "game/player/v_explosive_override.h"

#include <glm/geometric.hpp>

#include "game/flow/services/session_port.h"
#include "game/player/camera_shake.h"
#include "game/player/player_controller.h"
#include "platform/engine/game_object.h"
#include "platform/shooter/v_explosive.h"

namespace game {

void vExplosiveOverride::Awake() {
    if (auto* explosive = GetComponent<platform::vExplosive>())
        explosive->onExplode.AddListener([this] { OnExplosive(); });
}

void vExplosiveOverride::Start() {
    gc = SessionPort::Current();
}

void vExplosiveOverride::OnExplosive() {
    SessionPort* controller = gc.Get();
    if (!controller) return;
    const float d = glm::distance(transform()->position(), controller->ExplosionShakeReference());
    PlayerController* player = controller->playerController();
    // The limit is inclusive: a blast at 26 units shakes, one at 26.1 does not.
    if (d <= kShakeDistance && player && player->cameraShake) player->cameraShake->Begin();
}

}  // namespace game
