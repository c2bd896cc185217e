/*
 * Switches between a menu camera and a virtual camera that follows the player. Start saves the
 * menu camera's local pose, which SetCameraInHome later restores, so Start has to run first.
 * Either camera reference may be empty; the calls then skip that camera.
 */
#include "game/player/camera_controller.h"

#include "game/flow/services/session_port.h"
#include "game/player/player_controller.h"
#include "platform/engine/game_object.h"

namespace game {

void CameraController::Start() {
    if (platform::Camera* cam = mainCam.Get()) {
        camPositionStart = cam->transform()->localPosition();
        camRatationStart = cam->transform()->localEulerAngles();
    }
}

void CameraController::SetInfo() {
    SessionPort* gc = SessionPort::Current();
    // Without a session or a player the target is null, which clears follow and look-at; a player
    // without centerTrans is followed by its own transform.
    PlayerController* player = gc ? gc->playerController() : nullptr;
    SetTarget(player ? (player->centerTrans ? player->centerTrans.Get() : player->transform())
                     : nullptr);
}

void CameraController::SetTarget(platform::Transform* t) {
    if (platform::VirtualCamera* vc = virtualCamera.Get()) {
        vc->SetFollow(t);
        vc->SetLookAt(t);
    }
}

void CameraController::SetActiveVirtualCamera() {
    if (platform::VirtualCamera* vc = virtualCamera.Get()) vc->gameObject()->SetActive(true);
}

void CameraController::SetDisiableVirtualCamera() {
    if (platform::VirtualCamera* vc = virtualCamera.Get()) vc->gameObject()->SetActive(false);
}

void CameraController::SetCameraInHome() {
    SetDisiableVirtualCamera();
    SetTarget(nullptr);
    if (platform::Camera* cam = mainCam.Get()) {
        cam->transform()->SetLocalPosition(camPositionStart);
        cam->transform()->SetLocalEulerAngles(camRatationStart);
        cam->gameObject()->SetActive(true);
    }
}

}  // namespace game
