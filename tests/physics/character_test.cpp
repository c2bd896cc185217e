/*
 * Drives a character capsule through static boxes and wedges and checks where it ends up: falls,
 * walls, ramps, ledges, ceilings and a change of height. CharacterTest builds the character, and
 * Walker turns a walking velocity into one Move per frame while carrying the vertical speed from
 * frame to frame. Tests that walk first run ten idle frames, so the capsule has settled on the
 * floor before it is pushed. Expected positions follow from speed and frame time: 6 m/s for 30
 * frames of 1/60 s is 3 m.
 */
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"

using namespace platform;

namespace {

// Drives a character the way the game does: its own gravity, a move per frame.
struct Walker {
    CharacterController* cc;
    glm::vec3 velocity{0.f};
    float gravity = 20.f;
    CollisionFlags Frame(const glm::vec3& walk, float dt = 1.f / 60.f) {
        velocity.x = walk.x;
        velocity.z = walk.z;
        // Gravity builds up in velocity.y across calls, and dt is applied again in Move to turn
        // speed into distance. The first frame from rest gives -20/60 = -0.33 m/s, a drop of about
        // 0.006 m.
        velocity.y -= gravity * dt;
        const CollisionFlags f = cc->Move(velocity * dt);
        // A small downward speed is kept on the ground so the next Move still presses into the
        // floor and reports Below. Without the reset the fall speed would go on growing while
        // standing. The sign test leaves a jump speed alone.
        if (cc->isGrounded() && velocity.y < 0.f) velocity.y = -1.f;
        // A head hit ends the rise at once; otherwise the capsule would hang at the ceiling until
        // gravity had used up the upward speed.
        if (HasFlag(f, CollisionFlags::Above) && velocity.y > 0.f) velocity.y = 0.f;
        return f;
    }
};

class CharacterTest : public PhysicsTest {
  protected:
    CharacterController* Character(const glm::vec3& feet) {
        auto* go = GameObject::Create("Player");
        go->SetTag("Player");
        go->transform()->SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetHeight(2.f);
        cc->SetRadius(0.5f);
        // Half the height of 2 puts the capsule's bottom at the object's origin, which is why Feet
        // can return the plain transform position.
        cc->SetCenter({0, 1, 0});
        return cc;
    }
    glm::vec3 Feet(CharacterController* cc) { return cc->transform()->position(); }
};

TEST_F(CharacterTest, FallsLandsAndStaysGrounded) {
    Floor();
    auto* cc = Character({0, 3, 0});
    Walker w{cc};
    EXPECT_FALSE(HasFlag(w.Frame({}), CollisionFlags::Below));
    // Two seconds of frames are ample: falling 3 m at 20 m/s² takes about 0.55 s.
    for (int i = 0; i < 120; ++i) w.Frame({});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc).y, 0.f, 0.1f);
    // Standing still on the floor keeps reporting ground every frame.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(HasFlag(w.Frame({}), CollisionFlags::Below));
}

TEST_F(CharacterTest, WalksIntoWallAndStopsThenSlidesAlongIt) {
    Floor();
    Box("Wall", {0, 1.5f, 5}, {20, 3, 0.4f});
    auto* cc = Character({0, 0, 0});
    Walker w{cc};
    for (int i = 0; i < 10; ++i) w.Frame({});
    bool sides = false;
    // Free walking would cover 12 m, so the wall has to be what stops it. The flags are gathered
    // over the whole walk, since one contact is enough.
    for (int i = 0; i < 120; ++i) sides |= HasFlag(w.Frame({0, 0, 6}), CollisionFlags::Sides);
    EXPECT_TRUE(sides);
    // The wall's near face is at z = 4.8; the capsule stops a radius (plus skin) before it.
    EXPECT_LT(Feet(cc).z, 4.8f - 0.5f + 0.01f);
    EXPECT_GT(Feet(cc).z, 4.8f - 0.5f - 0.15f);
    EXPECT_TRUE(cc->isGrounded());
    // Walking diagonally into it slides along the wall instead of stopping.
    const float x0 = Feet(cc).x;
    // Half a second at 4 m/s is 2 m of free sideways travel, so more than 1.5 m shows the wall
    // takes little of it.
    for (int i = 0; i < 30; ++i) w.Frame({4, 0, 4});
    EXPECT_GT(Feet(cc).x - x0, 1.5f);
    EXPECT_LT(Feet(cc).z, 4.31f);
}

TEST_F(CharacterTest, IgnoresItsOwnHitBoxes) {
    Floor();
    auto* cc = Character({0, 0, 0});
    // The box reaches 0.6 m from the centre, beyond the capsule's 0.5 m radius, and the gun sticks
    // out further ahead. If either blocked its owner, the walk would fall short of 3 m.
    cc->gameObject()->AddComponent<BoxCollider>()->SetSize({1.2f, 2, 1.2f});
    auto* gun = GameObject::Create("Gun", cc->transform());
    gun->transform()->SetLocalPosition({0.3f, 1.4f, 0.6f});
    gun->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.6f});
    Walker w{cc};
    for (int i = 0; i < 10; ++i) w.Frame({});
    for (int i = 0; i < 30; ++i) w.Frame({0, 0, 6});
    EXPECT_NEAR(Feet(cc).z, 3.f, 0.05f);
    EXPECT_NEAR(Feet(cc).y, 0.f, 0.1f);
}

TEST_F(CharacterTest, LargeMoveDoesNotPassThroughWall) {
    Floor();
    Box("Wall", {0, 1.5f, 5}, {20, 3, 0.2f});
    auto* cc = Character({0, 0, 0});
    Walker w{cc};
    for (int i = 0; i < 10; ++i) w.Frame({});
    // One 50 m move would end far behind the wall if only the end point were tested. The near face
    // is at z = 4.9, so the centre should stop near 4.4.
    cc->Move({0, 0, 50});
    EXPECT_LT(Feet(cc).z, 4.5f);
    // A move that is not a number is refused as a whole: no flags, and the position stays finite.
    EXPECT_EQ(cc->Move({NAN, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(std::isfinite(Feet(cc).x));
}

TEST_F(CharacterTest, StandsOnRampAndWalksUpIt) {
    Floor();
    // A 30° ramp rising along +Z from z = 2 to z = 10.
    auto* ramp = GameObject::Create("Ramp");
    const float len = 8.f, rise = len * std::tan(glm::radians(30.f));
    ramp->transform()->SetPosition({0, rise / 2, 2 + len / 2});
    ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({6, rise, len}));
    auto* cc = Character({0, 0, 0});
    Walker w{cc};
    for (int i = 0; i < 10; ++i) w.Frame({});
    for (int i = 0; i < 60; ++i) w.Frame({0, 0, 6});
    const glm::vec3 up = Feet(cc);
    EXPECT_GT(up.z, 5.f);
    // The expected height is that of the slope under the feet, 1.73 m at z = 5. The tolerance
    // leaves room for the round capsule bottom, which touches a slope beside its lowest point and
    // so rides slightly above it.
    EXPECT_NEAR(up.y, (up.z - 2.f) * std::tan(glm::radians(30.f)), 0.35f);
    // Standing still on the slope: grounded, and it does not slide down.
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(HasFlag(w.Frame({}), CollisionFlags::Below));
    EXPECT_NEAR(Feet(cc).z, up.z, 0.05f);
    // Walking back down it stays on the slope, grounded every frame.
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(HasFlag(w.Frame({0, 0, -6}), CollisionFlags::Below)) << i;
    EXPECT_LT(Feet(cc).z, up.z - 3.f);
}

TEST_F(CharacterTest, SteepSlopeIsAWall) {
    Floor();
    auto* ramp = GameObject::Create("Steep");
    ramp->transform()->SetPosition({0, 2.5f, 3.5f});
    ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({6, 5, 3}));  // ~59°
    auto* cc = Character({0, 0, 0});
    Walker w{cc};
    for (int i = 0; i < 10; ++i) w.Frame({});
    // At 0.1 m per frame this is 9 m of walking, enough to cross the wedge from z = 2 to z = 5 if
    // it could be climbed.
    for (int i = 0; i < 90; ++i) w.Frame({0, 0, 6});
    EXPECT_LT(Feet(cc).y, 0.4f);
}

TEST_F(CharacterTest, StepsOverLowLedgesOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.ledge);
        Floor();
        // The ledge stands on the floor and spans z = 3 to 9. A blocked capsule stops with its
        // centre near 2.5, while a climbing one has 7.5 m of walking to end up on top.
        auto* ledge = Box("Ledge", {0, c.ledge / 2, 6}, {10, c.ledge, 6});
        auto* cc = Character({0, 0, 0});
        Walker w{cc};
        for (int i = 0; i < 10; ++i) w.Frame({});
        for (int i = 0; i < 90; ++i) w.Frame({0, 0, 5});
        if (c.climbs) {
            EXPECT_GT(Feet(cc).z, 4.f);
            EXPECT_NEAR(Feet(cc).y, c.ledge, 0.1f);
        } else {
            EXPECT_LT(Feet(cc).z, 2.6f);
            EXPECT_NEAR(Feet(cc).y, 0.f, 0.1f);
        }
        // Both objects go at once, so the next height is tried without the previous ledge or
        // character in the way.
        DestroyImmediate(ledge->gameObject());
        DestroyImmediate(cc->gameObject());
    }
}

TEST_F(CharacterTest, JumpsAndHitsCeiling) {
    Floor();
    auto* cc = Character({0, 0, 0});
    Walker w{cc};
    for (int i = 0; i < 10; ++i) w.Frame({});
    ASSERT_TRUE(cc->isGrounded());
    w.velocity.y = 8.f;
    EXPECT_FALSE(HasFlag(w.Frame({}), CollisionFlags::Below));
    float peak = 0.f;
    int frames = 0;
    // The frame limit keeps a character that does not land from looping forever; a normal flight
    // lasts about 0.8 s, or 48 frames.
    while (!cc->isGrounded() && frames++ < 300) {
        w.Frame({});
        peak = std::max(peak, Feet(cc).y);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(peak, 8.f * 8.f / (2.f * 20.f), 0.2f);  // v² / 2g
    EXPECT_NEAR(Feet(cc).y, 0.f, 0.1f);

    // Under a low ceiling the jump is cut short and reports the head hit.
    Box("Ceiling", {0, 2.8f, 0}, {10, 0.2f, 10});
    // The slab's underside is at 2.7 m, which leaves a 2 m capsule 0.7 m of the 1.6 m jump.
    w.velocity.y = 8.f;
    bool above = false;
    for (int i = 0; i < 20; ++i) above |= HasFlag(w.Frame({}), CollisionFlags::Above);
    EXPECT_TRUE(above);
    EXPECT_LT(Feet(cc).y + 2.f, 2.71f);
}

TEST_F(CharacterTest, GrowsOutOfOverlapWhenHeightChanges) {
    Floor();
    Box("Low", {0, 1.8f, 0}, {4, 0.2f, 4});
    auto* cc = Character({3, 0, 0});
    cc->SetHeight(1.f);
    cc->SetCenter({0, 0.5f, 0});
    Walker w{cc};
    for (int i = 0; i < 10; ++i) w.Frame({});
    for (int i = 0; i < 40; ++i) w.Frame({-5, 0, 0});  // crouch-walk under the slab
    EXPECT_LT(Feet(cc).x, 0.5f);
    EXPECT_TRUE(cc->isGrounded());
    // Standing up under a slab whose underside is at 1.7 m makes the 2 m capsule overlap it. The
    // checks ask for a finite position that is not thrown far upwards, not for an exact place.
    cc->SetHeight(2.f);
    cc->SetCenter({0, 1, 0});
    for (int i = 0; i < 5; ++i) w.Frame({});
    EXPECT_TRUE(std::isfinite(Feet(cc).y));
    EXPECT_LT(Feet(cc).y, 3.f);
}

}  // namespace
