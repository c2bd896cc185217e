/*
 * Copies the camera's forward vector, not the direction towards it, on each update.
 */
#include "game/flow/rotate_forward_camera.h"

#include "platform/engine/transform.h"

namespace game {

void RotateForwardCamera::Update() {
    if (platform::Camera* cam = main.Get()) transform()->SetForward(cam->transform()->forward());
}

}  // namespace game
