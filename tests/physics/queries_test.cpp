/*
 * Checks the physics queries, the motion of rigid bodies and the lifetime of the physics world.
 * The query tests put shapes at known places and compare hits with distances worked out by hand.
 * The body tests create balls, step the driver and read positions back from the transforms. The
 * last three tests build their own engine and world instead of using the fixture, because creation
 * order, destruction order or a repeated run is the thing under test.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "physics_fixture.h"
#include "platform/engine/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

using namespace platform;

namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RayHitsNearestOfTwoBoxesAndRespectsMask) {
    auto* near = Box("Near", {0, 0, 5}, {2, 2, 2});
    auto* far = Box("Far", {0, 0, 10}, {2, 2, 2});
    far->gameObject()->SetLayer(8);
    near->gameObject()->SetLayer(9);
    // The layers change after Box has added the colliders, so a step passes before the masks are
    // queried.
    driver->Step();

    struct Case {
        uint32_t mask;
        float maxDistance;
        const char* hit;  // null: nothing
        float distance;
    };
    // The near faces are at 5 - 1 = 4 and 10 - 1 = 9. Masking out Near's layer lets the ray pass
    // through it to Far, a reach of 3 ends before both, and layer 3 holds neither box.
    const Case cases[] = {
        {LayerMask::kEverything, Physics::kInfinity, "Near", 4.f},
        {1u << 8, Physics::kInfinity, "Far", 9.f},
        {1u << 9 | 1u << 8, 3.f, nullptr, 0.f},
        {1u << 3, Physics::kInfinity, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        // The direction has length 2 on purpose: the expected distances are in metres, so the ray
        // must normalise it rather than measure in multiples of it.
        const bool got = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    }
    std::vector<RaycastHit> all;
    // The return value is the number of hits, and the list runs from nearest to farthest.
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, all), 2);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, far);
    // A direction of zero length hits nothing, even though both boxes are still there.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(QueryTest, RayMeetsEachShapeAtItsSurface) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> make;
        float distance;  // along +Z from the origin; the shape is centred at z = 5
    };
    const Case cases[] = {
        {"box turned 45°",
         [](GameObject* g) {
             // The turn points a vertical edge at the ray. Half the diagonal of a 2 m square is
             // √2, so the hit comes at 5 - 1.414 = 3.586.
             g->transform()->SetEulerAngles({0, 45, 0});
             g->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
         },
         5.f - std::sqrt(2.f)},
        {"scaled box",
         [](GameObject* g) {
             // The box keeps its default size of 1, which the scale stretches to 3 along Z: 5 -
             // 1.5 = 3.5.
             g->transform()->SetLocalScale({1, 1, 3});
             g->AddComponent<BoxCollider>();
         },
         3.5f},
        {"box off centre",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             // The offset moves a box of default size to z = 4, so its near face is at 3.5.
             b->SetCenter({0, 0, -1});
         },
         3.5f},
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(1.f); }, 4.f},
        {"capsule", [](GameObject* g) { g->AddComponent<CapsuleCollider>(); }, 4.5f},
        {"mesh",
         [](GameObject* g) {
             g->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Box({2, 2, 2}));
         },
         4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = GameObject::Create(c.what);
        go->transform()->SetPosition({0, 0, 5});
        c.make(go);
        RaycastHit hit;
        // No step runs between creating the shape and casting, so a query has to see new colliders
        // by itself.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // The bound is loose because the turned box is met at an edge, where a face normal has z =
        // -0.707 instead of -1.
        EXPECT_LT(hit.normal.z, -0.5f);
        // From inside a solid shape the ray does not report it; a mesh is only surfaces, so
        // from inside it meets the far side.
        EXPECT_EQ(Physics::Raycast({0, 0, 5}, {0, 0, 1}), std::string(c.what) == "mesh");
        // The shapes share one position, so this one has to be gone before the next is cast at.
        DestroyImmediate(go);
    }
}

TEST_F(QueryTest, TriggersFollowTheQuerySetting) {
    auto* zone = Box("Zone", {0, 0, 5}, {2, 2, 2});
    zone->SetIsTrigger(true);
    Box("Wall", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // With default arguments a trigger counts as a hit, so the zone hides the wall behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, zone);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity,
                                 LayerMask::kEverything, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Wall");
    // "Ignore Raycast" is left out of the default mask.
    zone->gameObject()->SetLayer(LayerMask::kIgnoreRaycast);
    // No step follows the layer change here, so the world is brought up to date by hand before the
    // next ray.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST_F(QueryTest, MovedStaticColliderIsFoundWhereItNowIs) {
    auto* box = Box("Box", {0, 0, 5}, {2, 2, 2});
    driver->Step();
    box->transform()->SetPosition({20, 0, 5});
    driver->Step();
    // The first ray looks where the box used to be and the second where it was moved, so a stale
    // copy fails one and a lost collider the other.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderInReachOnce) {
    Box("A", {2, 0, 0}, {1, 1, 1});
    Box("B", {0, 0, 3.4f}, {1, 1, 1});
    Box("Far", {10, 0, 0}, {1, 1, 1});
    std::vector<Collider*> found;
    // B's centre at 3.4 lies outside the 3 m reach, but its near face at 2.9 is inside: overlap is
    // judged by the shape, not by its centre.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.f, found), 2);
    std::vector<std::string> names;
    for (Collider* c : found) names.push_back(c->name());
    // Sorting keeps the check independent of the order in which colliders are found.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 3.f, found, 0u), 0);
    // A swept sphere stops a radius short of where the ray meets the face (z = 2.9).
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "B");
    // The distance is how far the sphere's centre travels: 2.9 - 0.5 = 2.4.
    EXPECT_NEAR(hit.distance, 2.4f, 0.02f);
}

// A resting ball has its centre at y = 0.25, its radius above the floor; the landing checks rely
// on that.
GameObject* Ball(const glm::vec3& at) {
    auto* go = GameObject::Create("Ball");
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(0.25f);
    go->AddComponent<Rigidbody>();
    return go;
}

TEST_F(QueryTest, BodiesFallLandAndStopWithTimeScaleZero) {
    Floor();
    GameObject* ball = Ball({0, 3, 0});
    GameObject* floating = Ball({3, 3, 0});
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    driver->StepSeconds(2.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.05f);
    EXPECT_NEAR(floating->transform()->position().y, 3.f, 1e-4f);

    ball->transform()->SetPosition({0, 5, 0});  // a teleport by game code is kept
    driver->Step();
    // One step of falling costs far less than half a metre. A body that wrote its old pose back
    // would put the ball near the floor again.
    EXPECT_GT(ball->transform()->position().y, 4.5f);
    Time::SetTimeScale(0.f);
    const glm::vec3 frozen = ball->transform()->position();
    driver->Step(30);
    // Exact equality is meant: at time scale zero the 30 steps may not move the ball at all.
    EXPECT_EQ(ball->transform()->position(), frozen);
    Time::SetTimeScale(1.f);
    driver->Step(10);
    EXPECT_LT(ball->transform()->position().y, frozen.y);
}

TEST_F(QueryTest, ClonedBodyGetsABodyOfItsOwn) {
    Floor();
    GameObject* ball = Ball({0, 3, 0});
    GameObject* copy = Instantiate(ball);
    copy->transform()->SetPosition({2, 6, 0});
    // Floor, ball and clone make three before any step has run, so cloning registers the new body
    // straight away.
    EXPECT_EQ(world->BodyCount(), 3);
    driver->StepSeconds(2.f);
    EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.05f);
    EXPECT_NEAR(copy->transform()->position().y, 0.25f, 0.05f);
    EXPECT_NEAR(copy->transform()->position().x, 2.f, 0.05f);
    DestroyImmediate(ball);
    EXPECT_EQ(world->BodyCount(), 2);
}

TEST_F(QueryTest, BodyIgnoresTheOtherCollidersOfItsObject) {
    Floor();
    GameObject* grenade = Ball({0, 2, 0});
    grenade->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    auto* pin = GameObject::Create("Pin", grenade->transform());
    pin->AddComponent<SphereCollider>()->SetRadius(0.1f);
    driver->StepSeconds(1.5f);
    const glm::vec3 p = grenade->transform()->position();
    // The sphere, the box and the child's sphere share one centre. If they pushed each other
    // apart, the ball would be driven sideways or kept off the floor.
    EXPECT_NEAR(p.x, 0.f, 0.05f);
    EXPECT_NEAR(p.z, 0.f, 0.05f);
    EXPECT_LT(p.y, 0.35f);
}

TEST_F(QueryTest, ThrownBodyFliesAndBouncesOffAWall) {
    Floor();
    Box("Wall", {0, 2, 6}, {10, 4, 0.3f});
    GameObject* ball = Ball({0, 1, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    ball->GetComponent<SphereCollider>()->SetBounciness(0.6f);
    rb->SetIsKinematic(true);
    driver->Step(3);
    EXPECT_NEAR(ball->transform()->position().y, 1.f, 1e-4f);  // kinematic: no gravity
    rb->SetIsKinematic(false);
    // The speed is set after the body has stopped being kinematic, so it acts on a body that is
    // free to move.
    rb->SetVelocity({0, 3, 15});
    float maxZ = 0;
    for (int i = 0; i < 90; ++i) {
        driver->Step();
        // The farthest point is recorded during the flight, because the final position alone would
        // not show that the ball got to the wall. The wall's face is at 5.85, so the centre should
        // turn back near 5.6.
        maxZ = std::max(maxZ, ball->transform()->position().z);
    }
    EXPECT_LT(maxZ, 5.9f);
    EXPECT_LT(ball->transform()->position().z, maxZ - 0.5f);  // came back off the wall
}

TEST_F(QueryTest, ExplosionPushesBodiesInsideItsRadiusOnly) {
    Floor();
    GameObject* nearBall = Ball({2, 0.25f, 0});
    GameObject* farBall = Ball({8, 0.25f, 0});
    driver->Step(5);
    // Both balls get the same blast with a radius of 5. The one at x = 2 is inside it and the one
    // at x = 8 is not, so distance alone makes the difference.
    for (GameObject* b : {nearBall, farBall})
        b->GetComponent<Rigidbody>()->AddExplosionForce(10.f, {0, 0.25f, 0}, 5.f, 1.f,
                                                        ForceMode::Impulse);
    // The velocity is read before another step, so the impulse has to take effect within the call.
    const glm::vec3 v = nearBall->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.x, 3.f);   // away from the blast: 10 · (1 − 2/5) spread over 1 kg
    EXPECT_GT(v.y, 0.5f);  // the upward modifier lifts it
    EXPECT_LT(glm::length(farBall->GetComponent<Rigidbody>()->velocity()), 1e-3f);
    driver->Step(20);
    EXPECT_GT(nearBall->transform()->position().x, 3.f);
    EXPECT_NEAR(farBall->transform()->position().x, 8.f, 1e-3f);
}

}  // namespace

namespace {

// The world may be made after the map's colliders exist, and may outlive the engine.
TEST(PhysicsWorldLifetime, AdoptsExistingCollidersAndOutlivesTheEngine) {
    platform::EngineOptions o;
    o.logEcho = false;
    auto engine = std::make_unique<platform::Engine>(o);
    auto* go = platform::GameObject::Create("Box");
    go->transform()->SetPosition({0, 0, 5});
    go->AddComponent<platform::BoxCollider>();
    EXPECT_FALSE(platform::Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // no world yet
    auto world = std::make_unique<platform::PhysicsWorld>();
    // The new world picks up the collider that was created before it, with no step in between.
    EXPECT_EQ(world->BodyCount(), 1);
    EXPECT_TRUE(platform::Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The engine goes first here, the reverse of the fixture's teardown. Its objects take their
    // bodies with them, so the surviving world is left empty.
    engine.reset();
    EXPECT_EQ(world->BodyCount(), 0);
    world.reset();
    EXPECT_EQ(platform::PhysicsWorld::Current(), nullptr);
}

}  // namespace

namespace {

// Same scene, same inputs: the same result to the bit (the headless run and its replays rely
// on it).
TEST(PhysicsDeterminism, SameInputsGiveTheSameResult) {
    // Engine, world and driver are local to the lambda, so each run starts from nothing and tears
    // down before the next. The position is returned by value and outlives the engine.
    auto run = [] {
        platform::EngineOptions o;
        o.logEcho = false;
        platform::Engine engine(o);
        platform::PhysicsWorld world;
        platform::TestDriver driver(engine);
        auto* floor = platform::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<platform::BoxCollider>()->SetSize({40, 1, 40});
        auto* wall = platform::GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 1, 4});
        // The turned wall sends the ball off at an angle, so the bounces mix the axes and small
        // differences in the arithmetic would show in the result.
        wall->transform()->SetEulerAngles({0, 30, 0});
        wall->AddComponent<platform::BoxCollider>()->SetSize({8, 2, 0.3f});
        auto* ball = platform::GameObject::Create("Ball");
        ball->transform()->SetPosition({0, 1, 0});
        ball->AddComponent<platform::SphereCollider>()->SetBounciness(0.5f);
        auto* rb = ball->AddComponent<platform::Rigidbody>();
        rb->SetVelocity({1, 4, 9});
        driver.Step(180);
        return ball->transform()->position();
    };
    const glm::vec3 a = run(), b = run();
    // No tolerance: a single differing bit in a coordinate is a failure.
    EXPECT_EQ(a, b);
}

}  // namespace

namespace {

// A physics world leaves the engine it joined, not the one running when it goes: that engine
// steps on without it.
TEST(PhysicsWorldEngine, LeavesItsOwnEngineWhenAnotherRuns) {
    platform::EngineOptions quiet;
    quiet.logEcho = false;
    platform::Engine own(quiet);
    auto world = std::make_unique<platform::PhysicsWorld>();
    platform::Engine other(quiet);
    // The world is destroyed while the other engine is the running one, so it has to remember
    // which engine it joined.
    world.reset();
    const platform::Engine::Scope entered(own);
    // If the world were still registered with its engine, this step would call into a destroyed
    // object.
    own.Step();
    EXPECT_EQ(platform::PhysicsWorld::Current(), nullptr);
}

}  // namespace
