/*
 * Bakes a navigation mesh from small scenes of colliders and checks the paths found on it and the
 * agents that walk them. The fixture owns the engine, physics, navigation and driver, and its
 * helpers build the floor, the wall and the agents. A test places its geometry and agents first,
 * then bakes, and only then asks for paths or sets destinations. Walking is checked by stepping
 * the driver frame by frame and looking at the agent's transform. The last tests cover bakes that
 * fail and an agent that stands off the mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"

using namespace platform;

namespace {

class NavTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<Engine>(o);
        physics = std::make_unique<PhysicsWorld>();
        nav = std::make_unique<Navigation>();
        driver = std::make_unique<TestDriver>(*engine);
    }
    void TearDown() override {
        // The time scale is static and outlives the engine, so a test that left it at 0 would
        // freeze the next one.
        Time::SetTimeScale(1.f);
        // Taken down in the reverse of the order of SetUp, since the driver holds a reference to
        // the engine.
        driver.reset();
        nav.reset();
        physics.reset();
        engine.reset();
    }
    // The position is the box's centre, so a floor 1 m thick sits at y = -0.5 to have its top at
    // 0.
    BoxCollider* Box(const glm::vec3& centre, const glm::vec3& size) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPosition(centre);
        auto* b = go->AddComponent<BoxCollider>();
        b->SetSize(size);
        return b;
    }
    // A 20 × 20 m floor (top at y = 0) split by a wall from x = -6 to 6 along z = 0.
    void WalledRoom() {
        // The floor reaches 10 m each way and the wall 6 m, which leaves a gap of 4 m at both ends
        // to walk through.
        Box({0, -0.5f, 0}, {20, 1, 20});
        Box({0, 1, 0}, {12, 2, 1});
    }
    // Tests call this before the bake, so the agent and its body are already in the scene when the
    // mesh is made.
    NavMeshAgent* Agent(const char* name, const glm::vec3& at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        // The agent's own body must not be baked as an obstacle.
        go->AddComponent<CapsuleCollider>();
        return go->AddComponent<NavMeshAgent>();
    }
    // True when the segment crosses the wall's footprint, grown by `margin`.
    static bool ThroughWall(const glm::vec3& a, const glm::vec3& b, float margin) {
        // Tests 21 evenly spaced points, ends included, so a 10 m segment is sampled every 0.5 m
        // against a wall 1 m thick. The margin is taken off the wall's half-sizes: 0.05 leaves |x|
        // < 5.95 and |z| < 0.45, so a path that only grazes a face does not count.
        for (int i = 0; i <= 20; ++i) {
            const glm::vec3 p = a + (b - a) * (float(i) / 20.f);
            if (std::abs(p.x) < 6.f - margin && std::abs(p.z) < 0.5f - margin) return true;
        }
        return false;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Navigation> nav;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(NavTest, PathGoesAroundTheWall) {
    WalledRoom();
    ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
    EXPECT_GT(NavMesh::PolygonCount(), 0);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The start, the goal and at least one turn at the end of the wall. A straight path would have
    // just two corners.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -5.f, 0.1f);
    EXPECT_NEAR(path.corners.back().z, 5.f, 0.1f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(ThroughWall(path.corners[i - 1], path.corners[i], 0.f)) << i;
    // Around the end of the wall (kept a radius off it): well over the straight 10 m.
    EXPECT_GT(path.Length(), 2.f * std::hypot(6.5f, 5.f) - 0.5f);
    NavMeshHit hit;
    // Raycast returns true when something blocks the line, and hit then holds the point where it
    // stopped.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    // Blocked a radius (and up to a cell) before the wall's face at z = -0.5.
    EXPECT_LT(hit.position.z, -0.95f);
    EXPECT_GT(hit.position.z, -1.5f);
}

TEST_F(NavTest, RampsUpToMaxSlopeLeadOntoAPlatform) {
    struct Case {
        float degrees;
        bool reachable;
    };
    for (Case c : {Case{20.f, true}, Case{60.f, false}}) {
        SCOPED_TRACE(c.degrees);
        auto* floor = Box({0, -0.5f, 0}, {30, 1, 30});
        // The run follows from the slope: a rise of 2 m takes about 5.5 m at 20 degrees and about
        // 1.15 m at 60. The ramp starts at z = 6 and the platform begins where it ends, so the two
        // always meet.
        const float rise = 2.f, run = rise / std::tan(glm::radians(c.degrees));
        auto* platform = Box({0, rise / 2, 6 + run + 3}, {6, rise, 6});
        auto* ramp = GameObject::Create("Ramp");
        ramp->transform()->SetPosition({0, rise / 2, 6 + run / 2});
        ramp->AddComponent<MeshCollider>()->SetMesh(TriangleMesh::Wedge({6, rise, run}));
        ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
        NavMeshPath path;
        // The call succeeds even when the platform can't be reached. The status and the height of
        // the last corner tell the two cases apart.
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {0, rise, 6 + run + 3}, path));
        EXPECT_EQ(path.status == NavMeshPathStatus::PathComplete, c.reachable);
        EXPECT_EQ(std::abs(path.corners.back().y - rise) < 0.15f, c.reachable);
        // Removed at once, so that the next bake sees only its own ramp and platform.
        for (GameObject* g : {floor->gameObject(), platform->gameObject(), ramp})
            DestroyImmediate(g);
    }
}

TEST_F(NavTest, AgentWalksAroundTheWallAndStops) {
    WalledRoom();
    NavMeshAgent* agent = Agent("Enemy", {0, 0, -5});
    ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    agent->SetStoppingDistance(1.f);
    glm::vec3 last = agent->transform()->position();
    bool through = false;
    for (int i = 0; i < 900; ++i) {
        driver->Step();
        const glm::vec3 p = agent->transform()->position();
        // Checks the stretch covered since the last frame and not just the new position, so a jump
        // across the wall would show too.
        through |= ThroughWall(last, p, 0.05f);
        last = p;
    }
    EXPECT_FALSE(through);
    // Reaching the stopping distance halts the agent but does not drop its path.
    EXPECT_TRUE(agent->hasPath());
    // The stopping distance is 1 m, so the agent should rest about that far from the goal. The
    // range allows for some braking error.
    const float left = glm::length(agent->transform()->position() - glm::vec3(0, 0, 5));
    EXPECT_GT(left, 0.7f);
    EXPECT_LT(left, 1.5f);
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    EXPECT_NEAR(agent->transform()->position().y, 0.f, 0.1f);
    // It faces where it last walked: roughly towards +Z coming round the wall.
    EXPECT_GT(agent->transform()->forward().z, 0.f);
}

TEST_F(NavTest, ChaserFollowsATargetAroundTheWall) {
    WalledRoom();
    NavMeshAgent* agent = Agent("Enemy", {0, 0, -6});
    agent->SetStoppingDistance(1.5f);
    ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
    // The target walks round the end of the wall to the far side, a few cm a frame, and the
    // chaser is told where it is every frame.
    const glm::vec3 legs[] = {{0, 0, -3}, {8, 0, -3}, {8, 0, 3}, {0, 0, 3}};
    glm::vec3 target = legs[0], last = agent->transform()->position();
    bool through = false;
    for (int leg = 1; leg < 4; ++leg)
        while (glm::length(legs[leg] - target) > 1e-3f) {
            const glm::vec3 d = legs[leg] - target;
            // Moves 5 cm a frame but never past the corner: with 3 cm left the factor is min(1,
            // 0.05 / 0.03) = 1 and the target lands on it. The loop ends below 1 mm, which also
            // keeps the division away from zero.
            target += d * std::min(1.f, 0.05f / glm::length(d));
            ASSERT_TRUE(agent->SetDestination(target));
            driver->Step();
            through |= ThroughWall(last, agent->transform()->position(), 0.05f);
            last = agent->transform()->position();
        }
    // Time for the chaser to close up once the target stands still. It stops 1.5 m short, hence
    // the limit of 2 m below.
    driver->Step(180);
    EXPECT_FALSE(through);
    EXPECT_LT(glm::length(agent->transform()->position() - legs[3]), 2.f);
    EXPECT_GT(agent->transform()->position().z, 0.5f);  // on the target's side of the wall
}

TEST_F(NavTest, StoppedAgentAndTimeScaleZeroHoldStill) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    NavMeshAgent* agent = Agent("Enemy", {-5, 0, 0});
    ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    driver->Step(30);
    const float x = agent->transform()->position().x;
    EXPECT_GT(x, -4.5f);
    EXPECT_GT(agent->remainingDistance(), 1.f);
    Time::SetTimeScale(0.f);
    driver->Step(30);
    // With time at zero the position must not change at all, so this compares with the value taken
    // before the pause.
    EXPECT_FLOAT_EQ(agent->transform()->position().x, x);
    Time::SetTimeScale(1.f);
    agent->SetIsStopped(true);
    // Lets the agent slow down first. Only after that is its position taken and expected to hold.
    driver->Step(60);
    const float stoppedAt = agent->transform()->position().x;
    driver->Step(30);
    EXPECT_NEAR(agent->transform()->position().x, stoppedAt, 1e-3f);
    // No new destination is set: the agent goes on to the old one, so stopping must have kept it.
    agent->SetIsStopped(false);
    driver->Step(240);
    EXPECT_NEAR(agent->transform()->position().x, 5.f, 0.2f);
    EXPECT_LT(agent->remainingDistance(), 0.2f);
}

TEST_F(NavTest, AgentsKeepOffEachOther) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    // The agents start 0.4 m apart in z, so they do not meet exactly head-on, and they share a
    // goal that only one can stand on.
    NavMeshAgent* a = Agent("A", {-5, 0, 0.2f});
    NavMeshAgent* b = Agent("B", {5, 0, -0.2f});
    ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
    ASSERT_TRUE(a->SetDestination({0, 0, 0}));
    ASSERT_TRUE(b->SetDestination({0, 0, 0}));
    float closest = 100.f;
    for (int i = 0; i < 400; ++i) {
        driver->Step();
        closest =
            std::min(closest, glm::length(a->transform()->position() - b->transform()->position()));
    }
    EXPECT_GT(closest, 0.7f);  // two radii of 0.5, a little overlap allowed while pushing
}

TEST_F(NavTest, DegenerateAgentSettingsNeverProduceNaN) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    NavMeshAgent* agent = Agent("Enemy", {0, 0, 0});
    // Zeros that could end up as divisors in the steering. The agent should stay where it is and
    // its numbers stay finite.
    agent->SetSpeed(0.f);
    agent->SetAcceleration(0.f);
    agent->SetRadius(0.f);
    agent->SetAngularSpeed(0.f);
    ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    driver->Step(60);
    const glm::vec3 p = agent->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 0.f, 1e-3f);
    EXPECT_TRUE(std::isfinite(agent->remainingDistance()));
}

TEST_F(NavTest, SamplePositionAndWarp) {
    Box({0, -0.5f, 0}, {20, 1, 20});
    NavMeshAgent* agent = Agent("Enemy", {0, 0, 0});
    ASSERT_TRUE(NavMesh::Bake("MainGame_test"));
    NavMeshHit hit;
    // The last argument is the search distance: 0.8 m above the floor is within 1 m, while 5 m
    // above is not.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0.8f, 3}, hit, 1.f));
    EXPECT_NEAR(hit.position.y, 0.f, 0.15f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 3}, hit, 1.f));
    EXPECT_TRUE(agent->Warp({4, 0.3f, -4}));
    EXPECT_NEAR(agent->transform()->position().x, 4.f, 1e-3f);
    EXPECT_FALSE(agent->Warp({40, 0, 0}));
    // Moving the Transform by hand is taken as a warp, not walked back.
    agent->transform()->SetPosition({-4, 0, 4});
    driver->Step(3);
    EXPECT_NEAR(agent->transform()->position().x, -4.f, 0.05f);
}

TEST_F(NavTest, BakeFailuresNameTheMapAndTheCause) {
    struct Case {
        const char* what;
        glm::vec3 floorSize;  // zero: no geometry
        NavMeshBuildSettings settings;
        const char* cause;
    };
    // This case has a proper floor, so the height is the only thing that can fail the bake.
    NavMeshBuildSettings noHeight;
    noHeight.agentHeight = 0.f;
    NavMeshBuildSettings fat;
    // Keeping 2 m from both edges of a floor 1 m wide leaves nothing to walk on.
    fat.agentRadius = 2.f;
    const Case cases[] = {
        {"empty map", glm::vec3(0.f), {}, "no static geometry"},
        {"bad settings", {10, 1, 10}, noHeight, "agent height"},
        {"too narrow", {1, 1, 20}, fat, "no walkable surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* floor = nullptr;
        if (c.floorSize.x > 0.f) floor = Box({0, -0.5f, 0}, c.floorSize)->gameObject();
        // Cleared for each case, so a message from the case before can't satisfy the checks.
        driver->ClearLog();
        EXPECT_FALSE(NavMesh::Bake("MainGame_7", c.settings));
        EXPECT_FALSE(NavMesh::IsBaked());
        EXPECT_TRUE(driver->LogContains("NavMesh bake failed for map 'MainGame_7'"));
        EXPECT_TRUE(driver->LogContains(c.cause));
        NavMeshPath path;
        EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
        if (floor) DestroyImmediate(floor);
    }
}

TEST_F(NavTest, AgentOffTheMeshIsReportedByNameAndStaysPut) {
    Box({0, -0.5f, 0}, {10, 1, 10});
    NavMeshAgent* agent = Agent("Enemy_Sniper", {30, 0, 0});
    // The report is written during the bake, so the log has to be cleared before it.
    driver->ClearLog();
    ASSERT_TRUE(NavMesh::Bake("MainGame_3"));
    EXPECT_TRUE(driver->LogContains(
        "NavMeshAgent 'Enemy_Sniper' on map 'MainGame_3' is not on the navigation mesh"));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    driver->Step(10);
    // Compared exactly: the agent must be neither moved nor snapped to the floor, whose edge is at
    // x = 5.
    EXPECT_EQ(agent->transform()->position(), glm::vec3(30, 0, 0));
}

}  // namespace
