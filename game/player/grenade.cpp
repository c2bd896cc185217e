/*
 * Launches the grenade by setting its velocity outright: speed 5 along a unit forward gives 15,
 * plus 3 along the grenade's own up axis.
 */
#include "game/player/grenade.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace game {

void Grenade::SetInfo(const glm::vec3& vtForward, float speed) {
    if (!rigibody) rigibody = GetComponent<platform::Rigidbody>();
    if (platform::Rigidbody* rb = rigibody.Get()) {
        rb->SetUseGravity(true);
        rb->SetIsKinematic(false);
        rb->SetVelocity(vtForward * (3.f * speed) + transform()->up() * 3.f);
    }
    transform()->SetLocalScale(glm::vec3(3.5f));
}

}  // namespace game
