#include "platform/physics/character_motor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace platform;

namespace {

// A world of convex solids (boxes, a ramp) for a character that is a box of half-size `half`:
// each solid is its planes (n · p <= d inside), pushed out by the character's half-size so
// that the character's centre moves as a point.
struct Plane {
    glm::vec3 n;
    float d;
};
struct Solid {
    std::vector<Plane> planes;
};

Solid Box(glm::vec3 lo, glm::vec3 hi) {
    return {{{{1, 0, 0}, hi.x},
             {{-1, 0, 0}, -lo.x},
             {{0, 1, 0}, hi.y},
             {{0, -1, 0}, -lo.y},
             {{0, 0, 1}, hi.z},
             {{0, 0, -1}, -lo.z}}};
}

// Rises along +x from (x0, 0) at `degrees` up to x1, then drops; across z in [-5, 5].
Solid Ramp(float x0, float x1, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec3 n(-std::sin(a), std::cos(a), 0.f);
    return {{{n, -x0 * std::sin(a)},
             {{1, 0, 0}, x1},
             {{0, -1, 0}, 0.f},
             {{0, 0, 1}, 5.f},
             {{0, 0, -1}, 5.f}}};
}

class BoxSpace final : public CharacterSpace {
  public:
    BoxSpace(glm::vec3 half, std::vector<Solid> solids) : half_(half), solids_(std::move(solids)) {}

    SweepHit Sweep(const glm::vec3& from, const glm::vec3& to) override {
        return Cast(from, to, half_, true);
    }
    std::optional<glm::vec3> Ray(const glm::vec3& from, const glm::vec3& to) override {
        const SweepHit h = Cast(from, to, glm::vec3(0.f), false);
        return h.hit ? std::optional<glm::vec3>(h.normal) : std::nullopt;
    }
    glm::vec3 Penetration(const glm::vec3& at) override {
        glm::vec3 push(0.f);
        float deepest = 0.f;
        for (const Solid& s : solids_) {
            float least = std::numeric_limits<float>::max();
            glm::vec3 out(0.f);
            for (const Plane& p : s.planes) {
                const float depth = Offset(p, half_) - glm::dot(p.n, at);
                if (depth < least) least = depth, out = p.n * depth;
            }
            if (least > 1e-4f && least > deepest) deepest = least, push = out;
        }
        return push;
    }

  private:
    static float Offset(const Plane& p, glm::vec3 half) {
        return p.d + std::abs(p.n.x) * half.x + std::abs(p.n.y) * half.y + std::abs(p.n.z) * half.z;
    }
    // The first solid the moving point enters (clipping the segment by each solid's planes).
    SweepHit Cast(const glm::vec3& from, const glm::vec3& to, glm::vec3 half,
                  bool facingOnly) const {
        SweepHit best;
        best.fraction = 2.f;
        const glm::vec3 motion = to - from;
        for (const Solid& s : solids_) {
            float enter = -1.f, exit = 1.f;
            glm::vec3 normal(0.f);
            bool misses = false;
            for (const Plane& p : s.planes) {
                const float gap = Offset(p, half) - glm::dot(p.n, from),
                            along = glm::dot(p.n, motion);
                if (std::abs(along) < 1e-9f) {
                    misses = misses || gap < 0.f;
                } else if (along < 0.f) {
                    if (gap / along > enter) enter = gap / along, normal = p.n;
                } else {
                    exit = std::min(exit, gap / along);
                }
            }
            if (misses || enter < 0.f || enter > exit || enter >= best.fraction) continue;
            if (facingOnly && glm::dot(normal, motion) >= 0.f) continue;
            const glm::vec3 centre = from + motion * enter;
            best = {true, enter, normal, centre - normal * (glm::abs(normal) * half)};
        }
        if (!best.hit) best.fraction = 0.f;
        return best;
    }

    glm::vec3 half_;
    std::vector<Solid> solids_;
};

constexpr glm::vec3 kHalf{0.5f, 1.f, 0.5f};
const Solid kFloor = Box({-50, -1, -50}, {50, 0, 50});

struct Walk {
    glm::vec3 position;
    CollisionFlags seen = CollisionFlags::None;  // every flag of every frame
    bool grounded = false;
};

// Moves the character by `step` a frame for `frames` frames, from standing (or falling) at
// `start`.
Walk Travel(std::vector<Solid> solids, glm::vec3 start, glm::vec3 step, int frames, bool grounded) {
    BoxSpace space(kHalf, std::move(solids));
    CharacterMotorSettings s;
    s.skinWidth = 0.02f;
    s.stepOffset = 0.3f;
    s.slopeLimit = 45.f;
    s.height = 2.f * kHalf.y;
    s.radius = kHalf.x;
    Walk w{start, CollisionFlags::None, grounded};
    for (int i = 0; i < frames; ++i) {
        const CharacterMove m = MoveCharacterShape(space, s, w.position, step, w.grounded);
        w.position = m.position;
        w.seen |= m.flags;
        w.grounded = HasFlag(m.flags, CollisionFlags::Below);
    }
    return w;
}

constexpr float kStand = 1.02f;                  // centre height standing on the floor, skin kept
constexpr glm::vec3 kForward{0.05f, -0.01f, 0};  // walking along +x, held down by a little gravity

TEST(CharacterMotor, ClimbsStepsAndWalkableSlopesButNotLedgesOrSteepSlopes) {
    struct Case {
        const char* what;
        Solid obstacle;
        bool climbs;
        float topY;  // of the obstacle where the character ends, when it climbs
    };
    const Case cases[] = {
        {"a 0.25 step", Box({1, 0, -5}, {3, 0.25f, 5}), true, 0.25f},
        {"a 0.6 ledge", Box({1, 0, -5}, {3, 0.6f, 5}), false, 0},
        {"a 30 degree ramp", Ramp(1, 4, 30), true, -1},
        {"a 60 degree ramp", Ramp(1, 4, 60), false, 0},
    };
    for (const Case& c : cases) {
        const Walk w = Travel({kFloor, c.obstacle}, {0, kStand, 0}, kForward, 60, true);
        if (c.climbs) {
            EXPECT_GT(w.position.x, 1.5f) << c.what;
            EXPECT_GT(w.position.y, kStand + 0.2f) << c.what;
            if (c.topY >= 0) {
                EXPECT_NEAR(w.position.y, c.topY + kStand, 0.03f) << c.what;
            }
            EXPECT_TRUE(w.grounded) << c.what;
        } else {
            EXPECT_LT(w.position.x, 1.f - kHalf.x + 0.05f) << c.what;
            EXPECT_NEAR(w.position.y, kStand, 0.03f) << c.what;
            EXPECT_TRUE(HasFlag(w.seen, CollisionFlags::Sides)) << c.what;
        }
    }
}

TEST(CharacterMotor, SlidesAlongAWallItWalksInto) {
    const Solid wall = Box({-50, 0, 1}, {50, 3, 2});
    const Walk w = Travel({kFloor, wall}, {0, kStand, 0}, {0.05f, -0.01f, 0.05f}, 40, true);
    EXPECT_TRUE(HasFlag(w.seen, CollisionFlags::Sides));
    EXPECT_NEAR(w.position.z, 1.f - kHalf.z, 0.03f);  // against the wall, not through it
    EXPECT_GT(w.position.x, 1.9f);                    // the along-the-wall part is kept
    EXPECT_NEAR(w.position.y, kStand, 0.03f);
}

TEST(CharacterMotor, LandsOnTheFloorFromAFallAndIsPushedOutOfAnOverlap) {
    const Walk fall = Travel({kFloor}, {0, 3, 0}, {0, -0.2f, 0}, 20, false);
    EXPECT_TRUE(fall.grounded);
    EXPECT_NEAR(fall.position.y, kStand, 0.01f);

    // Started half-sunk into the floor: out of it first, then standing on it.
    const Walk sunk = Travel({kFloor}, {0, 0.6f, 0}, {0, -0.01f, 0}, 2, false);
    EXPECT_TRUE(sunk.grounded);
    EXPECT_NEAR(sunk.position.y, kStand, 0.03f);
}

}  // namespace
