#include "platform/physics/character_motor.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct Hit {
    bool hit = false;
    float distance = 0;  // travel allowed before touching, skin kept
    glm::vec3 normal{0.f};
    glm::vec3 point{0.f};
};

struct Attempt {
    glm::vec3 pos;
    CollisionFlags flags = CollisionFlags::None;
    bool landed = false, walkable = false;
    float contactY = 0;
};

class Motor {
  public:
    Motor(CharacterSpace& space, const CharacterMotorSettings& s, const glm::vec3& delta,
          bool wasGrounded)
        : space_(space),
          s_(s),
          delta_(delta),
          wasGrounded_(wasGrounded),
          skin_(std::max(s.skinWidth, 1e-3f)),
          cosSlope_(std::cos(glm::radians(std::clamp(s.slopeLimit, 0.f, 90.f)))),
          horizontal_(delta.x, 0.f, delta.z) {}

    CharacterMove Move(const glm::vec3& start) {
        // The move is measured from where the shape was, before any push below.
        start_ = start;
        feet_ = start.y - 0.5f * std::max(s_.height, 2.f * s_.radius);
        glm::vec3 pos = start;
        // Pushes the shape out of whatever it overlaps (after a teleport or a change of size).
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 push = space_.Penetration(pos);
            if (push == glm::vec3(0.f)) break;
            pos += push * 1.01f;
        }
        free_ = pos;
        const float stepUp = wasGrounded_ && glm::length(horizontal_) > 1e-6f ? s_.stepOffset : 0.f;
        Attempt r = Try(stepUp);
        // A step is kept only if it lands on walkable ground no higher than stepOffset above
        // the feet; otherwise (a tall ledge, a steep slope) the move is made again without it,
        // which keeps the character from ratcheting up an edge frame by frame.
        if (stepUp > 0.f && r.landed && r.pos.y > start_.y + std::max(delta_.y, 0.f) + 1e-3f &&
            (!r.walkable || r.contactY - feet_ > s_.stepOffset + 0.01f))
            r = Try(0.f);
        return {r.pos, r.flags};
    }

  private:
    Hit Sweep(const glm::vec3& from, const glm::vec3& to) {
        Hit h;
        const float len = glm::length(to - from);
        if (len < 1e-6f) return h;
        const CharacterSpace::SweepHit s = space_.Sweep(from, to);
        if (!s.hit) return h;
        h.hit = true;
        h.distance = std::max(0.f, s.fraction * len - skin_);
        h.normal = glm::normalize(s.normal);
        h.point = s.point;
        return h;
    }

    // The normal of the surface under a contact: a capsule resting on an edge gets a rounded
    // contact normal, but whether it stands depends on the face it stands on.
    glm::vec3 SurfaceNormal(const Hit& h) {
        glm::vec3 inward(-h.normal.x, 0.f, -h.normal.z);
        const float l = glm::length(inward);
        inward = l > 1e-5f ? inward / l * 0.02f : glm::vec3(0.f);
        const std::optional<glm::vec3> n = space_.Ray(h.point + inward + glm::vec3(0, 0.05f, 0),
                                                      h.point + inward - glm::vec3(0, 0.05f, 0));
        if (!n) return h.normal;
        const glm::vec3 unit = glm::normalize(*n);
        return unit.y < 0.f ? -unit : unit;
    }

    Attempt Try(float stepUp) {
        Attempt r;
        glm::vec3 p = free_;
        // 1. Up: the upward part of the move, plus the step height when walking on ground.
        const float up = std::max(delta_.y, 0.f) + stepUp;
        if (up > 0.f) {
            const Hit h = Sweep(p, p + glm::vec3(0, up, 0));
            const float moved = h.hit ? std::min(h.distance, up) : up;
            if (h.hit && delta_.y > 0.f && moved < delta_.y) r.flags |= CollisionFlags::Above;
            p.y += moved;
        }
        // 2. Across: slide along what is hit, climbing walkable slopes.
        glm::vec3 remaining = horizontal_;
        for (int i = 0; i < 4; ++i) {
            const float len = glm::length(remaining);
            if (len < 1e-5f) break;
            const Hit h = Sweep(p, p + remaining);
            if (!h.hit) {
                p += remaining;
                break;
            }
            const glm::vec3 dir = remaining / len;
            const float travel = std::min(h.distance, len);
            p += dir * travel;
            glm::vec3 left = dir * (len - travel);
            if (h.normal.y >= cosSlope_) {
                left -= h.normal * glm::dot(left, h.normal);
            } else {
                r.flags |= CollisionFlags::Sides;
                glm::vec3 nh(h.normal.x, 0.f, h.normal.z);
                const float nl = glm::length(nh);
                if (nl > 1e-5f) {
                    nh /= nl;
                    left -= nh * glm::dot(left, nh);
                }
                left.y = 0.f;
            }
            remaining = left;
        }
        // 3. Down: back to the intended height, standing on what is below. A grounded
        // character looks a step further down so that it follows ramps and stairs downwards.
        const float down = p.y - (start_.y + delta_.y);
        const float probe = wasGrounded_ && delta_.y <= 0.f ? s_.stepOffset : 0.f;
        if (down > 0.f || probe > 0.f) {
            const float reach = std::max(down, 0.f) + probe;
            const Hit h = Sweep(p, p - glm::vec3(0, reach, 0));
            if (h.hit && h.distance <= reach) {
                p.y -= std::min(h.distance, reach);
                if (h.normal.y > 0.1f) {
                    r.flags |= CollisionFlags::Below;
                    r.landed = true;
                    r.walkable = SurfaceNormal(h).y >= cosSlope_ - 1e-4f;
                    r.contactY = h.point.y;
                }
            } else {
                p.y -= std::max(down, 0.f);
            }
        }
        r.pos = p;
        return r;
    }

    CharacterSpace& space_;
    const CharacterMotorSettings& s_;
    const glm::vec3 delta_;
    const bool wasGrounded_;
    const float skin_, cosSlope_;
    const glm::vec3 horizontal_;
    glm::vec3 start_{0.f}, free_{0.f};  // where the move began; out of any overlap
    float feet_ = 0;
};

}  // namespace

CharacterMove MoveCharacterShape(CharacterSpace& space, const CharacterMotorSettings& settings,
                                 glm::vec3 position, const glm::vec3& delta, bool wasGrounded) {
    return Motor(space, settings, delta, wasGrounded).Move(position);
}

}  // namespace platform
