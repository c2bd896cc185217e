#pragma once
#include <glm/vec3.hpp>

#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace game {

// The gameplay scene's camera rig (scene lifetime): the menu camera's home pose, and a follow
// camera for the player's death and win and the bomb's explosion.
class CameraController : public platform::Component {
  public:
    platform::Ref<platform::VirtualCamera> virtualCamera;  // takes over while its object is active
    platform::Ref<platform::Camera> mainCam;               // the menu camera
    // The home pose of mainCam, captured when the controller starts (local, Euler degrees).
    glm::vec3 camPositionStart{0.f};
    glm::vec3 camRatationStart{0.f};

    // Follow and look at the current player's centre point.
    void SetInfo();
    // Follow and look at `t`; null clears the target.
    void SetTarget(platform::Transform* t);
    void SetActiveVirtualCamera();
    void SetDisiableVirtualCamera();
    // Follow camera off and cleared, the menu camera back at its home pose and on.
    void SetCameraInHome();

    void Start() override;
};

}  // namespace game
