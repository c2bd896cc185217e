/*
 * Moves, turns and bobs the player once per frame. UpdateMovement turns joystick input into a
 * velocity kept in moveDirection, moves the collider by it and learns from the collision flags
 * whether the player stands on ground. That answer picks the ground or air branch of the next
 * frame.
 */
#include "game/player/v_fps_controller.h"

#include <algorithm>
#include <cmath>

#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/desktop_bindings.h"
#include "game/player/first_person_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/on_screen_joystick.h"

namespace game {

void vFPSController::Awake() {
    if (auto* manager = GetComponent<vFPSWeaponManager>())
        onAttack.AddListener([manager] { manager->Attack(); });
}

void vFPSController::Start() {
    if (!_camera) _camera = platform::Camera::main();
    controller = GetComponent<platform::CharacterController>();
    myTransform = transform();
    speed = walkSpeed;
    jumpTimer = antiBunnyHopFactor;
    playerController = GetComponent<game::PlayerController>();
    firstPersonController = GetComponent<game::FirstPersonController>();
}

void vFPSController::OnJump() {
    if (playerController) playerController->isJump = true;
}

bool vFPSController::InPreGame() const {
    // Without a player controller or a session this counts as not PreGame, so movement runs.
    SessionPort* gc = playerController ? playerController->gameController.Get() : nullptr;
    return gc && gc->GetGameState() == GameState::PreGame;
}

void vFPSController::Update() {
    if (InPreGame()) return;
    if (firstPersonController) firstPersonController->GetTouchInput();
    UpdateMovement();
    if (firstPersonController) {
        firstPersonController->RotateAround();
        firstPersonController->RotateByMouse();
    }
    // Comes after the movement because it uses this frame's input, speed and camera height.
    CameraWalk();
}

void vFPSController::UpdateMovement() {
    if (InPreGame()) return;
    inputX = platform::OnScreenJoystick::Horizontal("Move");
    inputY = platform::OnScreenJoystick::Vertical("Move");
    // Scales diagonal input back to unit length: (1, 1) becomes (0.7071, 0.7071) instead of being
    // about 1.41 times faster.
    const float factor = inputX != 0.f && inputY != 0.f ? 0.7071f : 1.f;
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlayFootStep(inputX != 0.f || inputY != 0.f);

    PlayerController* player = playerController.Get();
    if (grounded) {
        speed = DesktopControlHeld(DesktopCommand::Run) ? runSpeed : walkSpeed;
        crouch = DesktopControlHeld(DesktopCommand::Crouch);
        if (controller) {
            const float h = crouch ? 1.f : 2.f;
            controller->SetHeight(h);
            // The centre sits at half the height, so the collider's bottom stays at the same level
            // when crouching shortens it from 2 to 1.
            controller->SetCenter({0.f, h * 0.5f, 0.f});
        }
        cameraHeight = crouch ? 0.95f : 1.5f;
        // The downward part keeps the collider pressed to the ground so that Move goes on
        // reporting contact below; at walk speed 6 it is -4.5 m/s.
        moveDirection =
            myTransform->TransformDirection({inputX * factor, -antiBumpFactor, inputY * factor}) *
            speed;
        if (player && player->isJump) {
            // A take-off zeroes the timer and only a grounded step without a jump request raises
            // it, so at least one such step must pass between two jumps.
            if (jumpTimer >= antiBunnyHopFactor) {
                jumpTimer = 0;
                moveDirection.y = jumpSpeed;
                if (SoundManager* sm = SoundManager::Instance())
                    sm->PlayMusic(MusicSoundType::jump);
            }
        } else {
            ++jumpTimer;
        }
    } else {
        // In the air the input still steers at the speed of the last grounded step, while the
        // vertical speed is carried over for gravity to act on.
        const float vertical = moveDirection.y;
        moveDirection = myTransform->TransformDirection(
            {inputX * speed * factor, 0.f, inputY * speed * factor});
        moveDirection.y = vertical;
    }

    const float dt = platform::Time::deltaTime();
    moveDirection.y -= gravity * dt;
    if (controller) {
        const platform::CollisionFlags flags = controller->Move(moveDirection * dt);
        grounded = platform::HasFlag(flags, platform::CollisionFlags::Below);
    }
    // Drops a request once the step ends on the ground and holds the flag up while airborne, so
    // landing clears it.
    if (player) player->isJump = !grounded;
}

void vFPSController::CameraWalk() {
    if (!cameraPivot) return;
    // Phase advances with input and speed: full forward input at speed 6 with effect speed 0.5
    // gives 3 bob cycles per second.
    cameraWalkNormalizedTime += platform::Time::deltaTime() *
                                std::fabs(std::clamp(inputX + inputY, -1.f, 1.f)) * speed *
                                cameraWalkEffectSpeed;
    cameraWalkProgress = std::fmod(cameraWalkNormalizedTime, 1.f);
    glm::vec3 p = cameraPivot->localPosition();
    // The curve is a fraction of the eye height: 0.1 at height 1.5 puts the pivot at 1.65.
    p.y = cameraHeight * (1.f + cameraWalkCurve.Evaluate(cameraWalkProgress));
    cameraPivot->SetLocalPosition(p);
}

}  // namespace game
