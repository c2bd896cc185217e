/*
 * Steps an engine with no renderer added and checks particle systems, trails and the camera by
 * their counts and coordinates, not by pixels. The fixture resets the application and fixes the
 * screen size before each test creates its objects. Tests then set public fields, let the driver
 * advance time and read the state that results, so the lifetimes and durations are picked to fall
 * clearly on one side of each wait.
 */
#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen.h"
#include "platform/render/trail_renderer.h"

using namespace platform;

namespace {

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::ResetForTests();
        // The camera test relies on this size: its screen centre is 640, 360.
        Screen::SetSize(1280, 720);
    }
    void TearDown() override { engine_.Shutdown(); }

    // Gives a system that stays quiet until Play is called. A particle lives 0.5 s, so waits of
    // 0.6 s or more outlast it.
    ParticleSystem* MakeSystem(const char* name, Transform* parent = nullptr) {
        auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 60.f;
        ps->startLifetime = 0.5f;
        ps->duration = 1.f;
        return ps;
    }

    // Declared before driver_, which takes a reference to it and so must be built after it and
    // destroyed before it.
    Engine engine_{EngineOptions{}};
    TestDriver driver_{engine_};
};

TEST_F(EffectsTest, PlayStopClearAndIsAliveFollowChildren) {
    ParticleSystem* parent = MakeSystem("Explosion");
    parent->rateOverTime = 0.f;  // the parent only holds its children
    ParticleSystem* child = MakeSystem("Smoke", parent->transform());
    EXPECT_FALSE(parent->IsAlive());

    parent->Play();  // children too
    driver_.Step(6);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_GT(child->particleCount(), 0);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(parent->IsAlive(true));

    // Stop without clearing: alive until the last particle dies.
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    // The parent has no particles of its own, so only the call that looks at children still sees
    // life.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    // Longer than the 0.5 s lifetime, so even a particle born just before the stop is gone.
    driver_.StepSeconds(0.6f);
    EXPECT_FALSE(parent->IsAlive(true));
    EXPECT_TRUE(child->isStopped());

    // Stop with clearing ends at once.
    parent->Play();
    driver_.Step(6);
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(true));

    // Play on the parent alone leaves the child stopped.
    parent->Play(false);
    driver_.Step(6);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(EffectsTest, OneShotBurstsRespectTheCapAndEndByThemselves) {
    ParticleSystem* ps = MakeSystem("Hit");
    ps->rateOverTime = 0.f;
    ps->maxParticles = 20;
    // With the rate at 0 all particles come from this burst: 50 asked for at time 0, cut to the
    // cap of 20.
    ps->bursts = {{0.f, 50}};
    ps->duration = 0.1f;
    ps->Play();
    driver_.Step();
    EXPECT_EQ(ps->particleCount(), 20);
    // The 0.1 s duration plus the 0.5 s lifetime end at 0.6 s, inside this wait.
    driver_.StepSeconds(0.7f);
    EXPECT_FALSE(ps->IsAlive());

    ps->loop = true;
    ps->Play();
    // Ten times the 0.1 s duration, so a system that did not loop would have stopped.
    driver_.StepSeconds(1.f);
    EXPECT_TRUE(ps->isPlaying());  // loops keep going
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Clear removes the particles but does not stop the system: still playing, it counts as alive
    // with none on screen.
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(EffectsTest, ScaledParticlesFreezeAtTimeScaleZero) {
    ParticleSystem* scaled = MakeSystem("Scaled");
    ParticleSystem* real = MakeSystem("Real");
    real->useUnscaledTime = true;
    scaled->Play();
    real->Play();
    Time::SetTimeScale(0.f);
    driver_.Step(10);
    // No step follows, so the counts below are still those of the ten steps at scale 0.
    Time::SetTimeScale(1.f);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_GT(real->particleCount(), 0);
}

TEST_F(EffectsTest, TrailPointsFadeAfterTheirTime) {
    GameObject* bullet = GameObject::Create("Tracer");
    auto* trail = bullet->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    for (int i = 0; i < 10; ++i) {
        // One unit along z per step, so a point's z tells when it was laid: a smaller z at index 0
        // means the oldest comes first.
        bullet->transform()->SetPosition({0.f, 0.f, float(i)});
        driver_.Step();
    }
    EXPECT_GE(trail->positionCount(), 10);
    EXPECT_LT(trail->PointAt(0).position.z, trail->PointAt(trail->positionCount() - 1).position.z);
    trail->emitting = false;
    driver_.StepSeconds(0.3f);
    EXPECT_EQ(trail->positionCount(), 0);
    // The ring holds a bounded number of points however long the object moves.
    trail->emitting = true;
    // Long enough that no point fades during the 200 steps, which leaves kMaxPoints as the only
    // limit. The last point must then be the newest, at z 199: a full ring drops old points, not
    // new ones.
    trail->time = 100.f;
    for (int i = 0; i < 200; ++i) {
        bullet->transform()->SetPosition({0.f, 0.f, float(i)});
        driver_.Step();
    }
    EXPECT_EQ(trail->positionCount(), TrailRenderer::kMaxPoints);
    EXPECT_FLOAT_EQ(trail->PointAt(TrailRenderer::kMaxPoints - 1).position.z, 199.f);
}

TEST_F(EffectsTest, CameraProjectsAndZoomsWithFieldOfView) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<Camera>();
    // A second camera without the tag, so main() has to choose by tag.
    GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    go->transform()->SetPosition({0, 1, -5});

    const glm::vec3 centre = cam->WorldToScreenPoint({0, 1, 5});
    EXPECT_NEAR(centre.x, 640.f, 0.01f);
    EXPECT_NEAR(centre.y, 360.f, 0.01f);
    // z is the distance ahead of the camera: from -5 to 5 is 10. A point behind gives a negative
    // value.
    EXPECT_NEAR(centre.z, 10.f, 1e-3f);
    const float wide = cam->WorldToScreenPoint({1, 1, 5}).x;
    cam->fieldOfView = 20.f;  // a sniper zoom moves off-centre points outwards
    const float zoomed = cam->WorldToScreenPoint({1, 1, 5}).x;
    // The offset from the centre grows as 1 / tan(fov / 2). At 20 degrees that is about 5.67, so
    // the factor of 2.5 holds for a starting angle above roughly 48 degrees.
    EXPECT_GT(zoomed - 640.f, (wide - 640.f) * 2.5f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, -10}).z, 0.f);  // behind

    glm::vec3 origin, dir;
    cam->ScreenPointToRay({zoomed, 360.f}, origin, dir);
    // Follows the ray to the plane z = 5, where the projected point lay; dividing by dir.z makes
    // this work for any length of dir. The field of view must still be the zoomed one, or the
    // pixel would not lead back to x = 1.
    const glm::vec3 hit = origin + dir * ((5.f - origin.z) / dir.z);
    EXPECT_NEAR(hit.x, 1.f, 1e-3f);
    EXPECT_NEAR(hit.y, 1.f, 1e-3f);
}

}  // namespace
