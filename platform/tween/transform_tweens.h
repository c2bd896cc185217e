#pragma once
#include <glm/glm.hpp>

#include "platform/tween/tween.h"

namespace platform {

class Transform;

// How a rotation tween turns.
enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the target orientation
    FastBeyond360,  // through the Euler angles as given, so 360 turns once around
};

// Shortcuts that tween a transform; the transform is the tween's target (KillTarget, and its
// destruction ends the tween). Durations in seconds.
Tween TweenPosition(Transform* transform, const glm::vec3& to, float duration);
Tween TweenLocalPosition(Transform* transform, const glm::vec3& to, float duration);
// Local rotation to Euler angles in degrees.
Tween TweenLocalRotation(Transform* transform, const glm::vec3& toEuler, float duration,
                         RotateMode mode = RotateMode::Fast);
Tween TweenLocalScale(Transform* transform, const glm::vec3& to, float duration);
Tween TweenLocalScale(Transform* transform, float to, float duration);
// Swings the local scale by `punch` around its value at the start and returns to it exactly:
// `vibrato` swings over `duration`, each backswing `elasticity` (0..1) times the forward one.
Tween PunchScale(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.f);
Tween PunchPosition(Transform* transform, const glm::vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.f);

}  // namespace platform
