#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "platform/physics/character_controller.h"

namespace platform {

// What the character motor asks of the world it moves in. The character's shape and what it
// collides with are the space's; positions are of the shape's centre.
class CharacterSpace {
  public:
    struct SweepHit {
        bool hit = false;
        float fraction = 0;  // of the way from `from` to `to` at the first contact
        glm::vec3 normal{0.f}, point{0.f};
    };
    // The shape moved from `from` to `to`; surfaces it moves away from do not stop it.
    virtual SweepHit Sweep(const glm::vec3& from, const glm::vec3& to) = 0;
    // The normal of the first surface a thin ray from `from` to `to` meets.
    virtual std::optional<glm::vec3> Ray(const glm::vec3& from, const glm::vec3& to) = 0;
    // With the shape at `at`: the push out of its deepest overlap, zero when it overlaps none.
    virtual glm::vec3 Penetration(const glm::vec3& at) = 0;

  protected:
    ~CharacterSpace() = default;
};

struct CharacterMotorSettings {
    float skinWidth = 0.08f, slopeLimit = 45.f, stepOffset = 0.3f;
    float height = 2.f, radius = 0.5f;
};

struct CharacterMove {
    glm::vec3 position{0.f};
    CollisionFlags flags = CollisionFlags::None;
};

// Moves a character's shape by `delta` from `position`: out of any overlap first, then up,
// across (sliding along walls, climbing walkable slopes and steps) and down onto the ground.
CharacterMove MoveCharacterShape(CharacterSpace& space, const CharacterMotorSettings& settings,
                                 glm::vec3 position, const glm::vec3& delta, bool wasGrounded);

}  // namespace platform
