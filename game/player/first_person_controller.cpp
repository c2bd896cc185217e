/*
 * Turns touches and mouse movement into a view rotation. GetTouchInput assigns one finger to each
 * screen half and stores its input; RotateAround then applies lookInput, so it belongs after it in
 * a frame. RotateByMouse works without the fingers but shares cameraPitch, so both ways of looking
 * keep one pitch limit.
 */
#include "game/player/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "game/flow/services/game_manager.h"
#include "game/player/play_tally.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace game {

void FirstPersonController::Start() {
    leftFingerId = -1;
    rightFingerId = -1;
    halfScreenWidth = float(platform::Screen::width() / 2);
    const float d =
        moveInputDeadZone != 0.f ? float(platform::Screen::height()) / moveInputDeadZone : 0.f;
    // Replaces the divisor with the squared distance: a height of 1080 and a divisor of 10 give
    // 108, stored as 11664. A divisor of zero gives zero.
    moveInputDeadZone = d * d;
}

void FirstPersonController::GetTouchInput() {
    using platform::TouchPhase;
    // The window may have been resized or gone full screen since the mission started.
    halfScreenWidth = float(platform::Screen::width() / 2);
    for (const platform::Touch& t : platform::Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                // A finger gets a role only while that role is free, and keeps it when it slides
                // over the middle. One landing exactly on the middle gets none.
                if (t.position.x < halfScreenWidth && leftFingerId == -1) {
                    leftFingerId = t.fingerId;
                    moveTouchStartPosition = t.position;
                } else if (t.position.x > halfScreenWidth && rightFingerId == -1) {
                    rightFingerId = t.fingerId;
                }
                break;
            case TouchPhase::Moved:
                // Look takes the movement since the last report, while move takes the whole offset
                // from where the finger landed.
                if (t.fingerId == rightFingerId)
                    lookInput = t.deltaPosition * cameraSensitivity * platform::Time::deltaTime();
                else if (t.fingerId == leftFingerId)
                    moveInput = t.position - moveTouchStartPosition;
                break;
            case TouchPhase::Stationary:
                // RotateAround applies lookInput at each call, so a resting finger would keep
                // turning the view without this reset.
                if (t.fingerId == rightFingerId) lookInput = glm::vec2(0.f);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (t.fingerId == leftFingerId) {
                    leftFingerId = -1;
                    platform::Log::Info("Stopped tracking left finger");
                } else if (t.fingerId == rightFingerId) {
                    rightFingerId = -1;
                    platform::Log::Info("Stopped tracking right finger");
                }
                break;
        }
    }
}

void FirstPersonController::RotateAround() {
    if (rightFingerId == -1) return;
    platform::Log::Info("Rotating");
    // Pitch is kept as a clamped total and set outright, while yaw is added to the player's
    // current rotation.
    cameraPitch = std::clamp(cameraPitch - lookInput.y, -65.f, 65.f);
    if (cameraTransform) cameraTransform->SetLocalEulerAngles({cameraPitch, 0.f, 0.f});
    transform()->Rotate({0.f, lookInput.x, 0.f});
    PlayTally::Process().lookTurnedDeg += std::fabs(lookInput.x);
}

void FirstPersonController::RotateByMouse() {
    const glm::vec2 delta = platform::Input::mouseDelta();
    if (delta == glm::vec2(0.f) || platform::Time::timeScale() == 0.f) return;
    // Used when there is no game manager or no profile.
    float percent = 100.f;
    if (GameManager* gm = GameManager::Instance())
        if (const PlayerProfiles* profile = gm->PlayerProfile())
            percent = float(profile->MouseSensitivity);
    // No frame time here, as the delta is already the frame's whole movement. At sensitivity 6 a
    // pixel is 0.1 degrees, so 20 pixels turn 2 degrees at 100 % and 1 at 50 %.
    const glm::vec2 turn = delta * (cameraSensitivity / 60.f) * (percent / 100.f);
    cameraPitch = std::clamp(cameraPitch - turn.y, -65.f, 65.f);
    if (cameraTransform) cameraTransform->SetLocalEulerAngles({cameraPitch, 0.f, 0.f});
    transform()->Rotate({0.f, turn.x, 0.f});
    PlayTally::Process().lookTurnedDeg += std::fabs(turn.x);
}

}  // namespace game
