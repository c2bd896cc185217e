#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/shooter/notification.h"
#include "platform/tween/animation_curve.h"

namespace game {

class FirstPersonController;
class PlayerController;

// First-person movement of the player: walks the character collider from the "Move" joystick
// with jumps and gravity, turns the view through FirstPersonController and bobs the camera
// while walking. Stands still while the session is in PreGame. Lives with the player.
class vFPSController : public platform::Component {
  public:
    float walkSpeed = 6.f;  // metres per second; replaced from GameConfig at start
    float runSpeed = 11.f;
    float jumpSpeed = 8.f;                           // upward speed at take-off, m/s
    float gravity = 20.f;                            // m/s²
    platform::AnimationCurve cameraWalkCurve;        // bob over one step cycle (0..1)
    platform::Ref<platform::Camera> _camera;         // the first-person camera
    platform::Ref<platform::Transform> cameraPivot;  // what bobs
    float cameraHeight = 1.f;
    float cameraWalkEffectSpeed = 0.5f;
    float cameraSensitivityX = 1.f;
    float cameraSensitivityY = 1.f;
    std::string horizontalInput = "Horizontal", verticalInput = "Vertical";
    std::string rotateCameraXInput = "Mouse X", rotateCameraYInput = "Mouse Y";
    platform::Notification<> onAttack;  // wired to the weapon manager's Attack
    platform::Notification<> onStep;
    platform::Ref<game::PlayerController> playerController;
    platform::Ref<game::FirstPersonController> firstPersonController;

    // Requests a jump (taken by the next grounded movement step).
    void OnJump();
    // One fire request to the weapon manager.
    void OnAttack() { onAttack.Invoke(); }
    float InputY() const { return inputY; }
    platform::CharacterController* GetCharController() const { return controller.Get(); }
    float MoveSpeed() const { return speed; }
    void SetMoveSpeed(float v) { speed = v; }
    bool isGrounded() const { return grounded; }
    const glm::vec3& MoveDirection() const { return moveDirection; }

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void UpdateMovement();
    void CameraWalk();
    bool InPreGame() const;

    float antiBumpFactor = 0.75f;
    int antiBunnyHopFactor = 1;
    glm::vec3 moveDirection{0.f};
    bool grounded = false;
    platform::Ref<platform::CharacterController> controller;
    platform::Ref<platform::Transform> myTransform;
    float speed = 6.f;
    bool crouch = false;
    int jumpTimer = 0;
    float inputX = 0.f, inputY = 0.f;
    float cameraWalkNormalizedTime = 0.f, cameraWalkProgress = 0.f;
};

}  // namespace game
