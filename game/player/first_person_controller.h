#pragma once
#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"

namespace game {

// Touch look of the player: a finger on the left half is tracked as the movement finger, one on
// the right half turns the view (yaw on the player, pitch on the camera pivot within ±65°).
// On desktop the captured mouse turns it too. Driven every frame by vFPSController. Lives with
// the player.
class FirstPersonController : public platform::Component {
  public:
    platform::Ref<platform::Transform> cameraTransform;  // the pivot that is pitched
    platform::Ref<platform::CharacterController> characterController;
    float cameraSensitivity = 6.f;  // degrees per pixel-second of drag
    float moveSpeed = 6.f;
    // Divisor of the screen height at start; then the squared dead zone in pixels.
    float moveInputDeadZone = 10.f;
    int leftFingerId = -1;
    int rightFingerId = -1;
    float halfScreenWidth = 0.f;
    glm::vec2 lookInput{0.f};
    float cameraPitch = 0.f;  // degrees, -65..65
    glm::vec2 moveTouchStartPosition{0.f};
    glm::vec2 moveInput{0.f};

    void GetTouchInput();
    void RotateAround();
    // Turns the view by the captured mouse's movement this frame: at the player's sensitivity
    // of 100 % a pixel turns as far as a pixel of the touch drag does at 60 frames a second, but
    // whatever the frame rate. Nothing turns while game time stands still (a pause).
    void RotateByMouse();

    void Start() override;
};

}  // namespace game
