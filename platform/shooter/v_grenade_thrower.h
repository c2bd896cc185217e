#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/engine/game_object.h"
#include "platform/shooter/notification.h"

namespace platform {

// Throws grenades for an AI: StartThrow plays the animator's "Throw" trigger, and the clip's
// animation event (functionName "Throw") lets the grenade go: a copy of `grenade` leaves
// `throwPoint` on an arc that lands at the target. Without an animator StartThrow throws at once.
// Animation events reach only the animator's own object, so the thrower sits on that object.
class vGrenadeThrower : public Component, public IAnimationEventReceiver {
  public:
    // The template copied for each throw (with a Rigidbody and a vExplosive).
    Ref<GameObject> grenade;
    // Where the grenade leaves the hand; when null, above and ahead of the object's origin by
    // releaseOffset (its own axes: x right, y up, z forward).
    Ref<Transform> throwPoint;
    glm::vec3 releaseOffset{0.3f, 1.6f, 0.8f};
    // Launch angle above the horizontal, degrees.
    float throwAngle = 35.f;
    // Fastest launch, m/s (far targets fall short rather than being overshot).
    float maxThrowSpeed = 18.f;
    // Seconds between throws.
    float throwInterval = 5.f;
    // The AI that owns the thrower throws at targets it sees between these distances, metres.
    float minThrowDistance = 5.f;
    float maxThrowDistance = 15.f;

    // Raised when a grenade leaves the hand (the game plays its sound here).
    Notification<> onThrow;

    static int ThrowHash();  // trigger "Throw"
    // Whether a target `distance` metres away may be thrown at now.
    bool CanThrowAt(float distance) const;
    // Begins a throw at `target` (world); false while the interval has not passed.
    virtual bool StartThrow(const glm::vec3& target);
    // Releases the grenade now; the thrown object, or null without a template.
    virtual GameObject* Throw();
    // The launch velocity that lands at `target` from `from` at throwAngle (capped speed).
    glm::vec3 LaunchVelocity(const glm::vec3& from, const glm::vec3& target) const;

    void OnAnimationEvent(const AnimationEvent& e) override;

  private:
    glm::vec3 target_{0.f};
    double nextThrowTime_ = 0.0;
};

}  // namespace platform
