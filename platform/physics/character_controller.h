#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/physics/collider.h"

namespace platform {

struct PhysicsWorldImpl;

// Which sides of the capsule touched something during the last Move.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
inline bool HasFlag(CollisionFlags f, CollisionFlags bit) {
    return (uint8_t(f) & uint8_t(bit)) != 0;
}

// An upright capsule moved by the game (no gravity of its own): Move slides along walls,
// climbs ledges up to stepOffset and slopes up to slopeLimit, and stands on what is below it.
// It is a collider: rays hit it and trigger volumes see it.
class CharacterController : public Collider {
  public:
    // Capsule, metres: height includes both hemispheres (defaults 2 and 0.5); the centre is the
    // collider's center() (local offset from the object's origin).
    float height() const { return height_; }
    void SetHeight(float h);
    float radius() const { return radius_; }
    void SetRadius(float r);
    // Steepest walkable slope, degrees (default 45).
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    // Highest ledge climbed without jumping, metres (default 0.3).
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float metres) { stepOffset_ = metres; }
    // Gap kept between the capsule and what it touches, metres (default 0.08).
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float metres) { skinWidth_ = metres; }
    // Moves shorter than this are ignored, metres (default 0.001).
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float metres) { minMoveDistance_ = metres; }

    // Moves by `delta` (world metres) and reports what was touched. A non-finite delta, or a
    // disabled controller, moves nothing and reports None.
    CollisionFlags Move(const glm::vec3& delta);

    // State of the last Move (frame lifetime).
    bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    // Distance actually moved by the last Move over that frame's deltaTime, m/s.
    const glm::vec3& velocity() const { return velocity_; }

    ColliderShape Shape() const override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    float height_ = 2.f;
    float radius_ = 0.5f;
    float slopeLimit_ = 45.f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.f};
};

}  // namespace platform
