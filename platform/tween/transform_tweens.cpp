/*
 * Binds transform properties to tweens through getters and setters that capture the raw transform
 * pointer, with the transform registered as target so that its destruction ends the tween. Plain
 * vectors go through Tween::To; shortest-way rotations and punches call the current TweenEngine
 * directly and need it to exist. Those values travel as four floats, so vectors are padded with 0
 * and quaternions are packed.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_engine.h"

namespace platform {
namespace {

glm::vec4 Pack(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's quaternion constructor takes w first, whereas the packed vector keeps it last; mixing the
// two up would give a different rotation.
glm::quat Unpack(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

bool Check(Transform* t) {
    if (t) return true;
    Log::Error("Tween: the transform to tween is missing");
    return false;
}

}  // namespace

// Works in world space: each step writes the world position again, overriding any movement
// inherited from a parent since the last step.
Tween TweenPosition(Transform* t, const glm::vec3& to, float duration) {
    if (!Check(t)) return {};
    return Tween::To([t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); },
                     to, duration)
        .SetTarget(t);
}

Tween TweenLocalPosition(Transform* t, const glm::vec3& to, float duration) {
    if (!Check(t)) return {};
    return Tween::To([t] { return t->localPosition(); },
                     [t](const glm::vec3& p) { t->SetLocalPosition(p); }, to, duration)
        .SetTarget(t);
}

Tween TweenLocalRotation(Transform* t, const glm::vec3& toEuler, float duration, RotateMode mode) {
    if (!Check(t)) return {};
    // Interpolates the three angles as plain numbers, so 0 to 360 passes through 180. As
    // orientations those two ends are the same, and the quaternion path would have no turn to
    // make.
    if (mode == RotateMode::FastBeyond360)
        return Tween::To([t] { return t->localEulerAngles(); },
                         [t](const glm::vec3& e) { t->SetLocalEulerAngles(e); }, toEuler, duration)
            .SetTarget(t);
    TweenEngine* e = TweenEngine::Current();
    // Without an engine the transform is left alone: this tween has a constant getter and a setter
    // that does nothing.
    if (!e) return Tween::To([] { return 0.f; }, [](float) {}, 0.f, 0.f);  // logs once
    return e
        ->StartRotation([t] { return Pack(t->localRotation()); },
                        [t](const glm::vec4& q) { t->SetLocalRotation(glm::normalize(Unpack(q))); },
                        Pack(EulerToQuat(toEuler)), duration)
        .SetTarget(t);
}

Tween TweenLocalScale(Transform* t, const glm::vec3& to, float duration) {
    if (!Check(t)) return {};
    return Tween::To([t] { return t->localScale(); },
                     [t](const glm::vec3& s) { t->SetLocalScale(s); }, to, duration)
        .SetTarget(t);
}

Tween TweenLocalScale(Transform* t, float to, float duration) {
    // Spreads the factor over all three axes; the vector overload does the null check.
    return TweenLocalScale(t, glm::vec3(to), duration);
}

Tween PunchScale(Transform* t, const glm::vec3& punch, float duration, int vibrato,
                 float elasticity) {
    if (!Check(t)) return {};
    TweenEngine* e = TweenEngine::Current();
    if (!e) return Tween::To([] { return 0.f; }, [](float) {}, 0.f, 0.f);
    // `punch` is a displacement and not an end value: 0.2 on a scale of 1 swings around 1.
    return e
        ->StartPunch([t] { return glm::vec4(t->localScale(), 0); },
                     [t](const glm::vec4& s) { t->SetLocalScale(glm::vec3(s)); },
                     glm::vec4(punch, 0), duration, vibrato, elasticity)
        .SetTarget(t);
}

// Uses the local position, so the swing follows a parent that moves meanwhile.
Tween PunchPosition(Transform* t, const glm::vec3& punch, float duration, int vibrato,
                    float elasticity) {
    if (!Check(t)) return {};
    TweenEngine* e = TweenEngine::Current();
    if (!e) return Tween::To([] { return 0.f; }, [](float) {}, 0.f, 0.f);
    return e
        ->StartPunch([t] { return glm::vec4(t->localPosition(), 0); },
                     [t](const glm::vec4& p) { t->SetLocalPosition(glm::vec3(p)); },
                     glm::vec4(punch, 0), duration, vibrato, elasticity)
        .SetTarget(t);
}

}  // namespace platform
