/*
 * Checks explosives and the throwing of grenades: who a blast hurts and pushes, how its damage
 * falls with distance, and when and where a thrown grenade leaves and lands. Bomb() and Soldier()
 * build the blast scene, where a fuse burns down as the driver steps. The throwing tests use a
 * deactivated grenade object as the template for the ones thrown, either by a direct call to the
 * thrower or by an AI that decides for itself.
 */
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/shooter/v_control_ai_combat.h"
#include "platform/shooter/v_explosive.h"
#include "platform/shooter/v_grenade_thrower.h"
#include "shooter_fixture.h"

using namespace platform;

namespace {

// Full damage of 100 up to 1 m, falling evenly to nothing at 5 m, with a fuse of 1 s. Tests change
// these fields before the first step.
vExplosive* Bomb(const glm::vec3& at) {
    auto* go = GameObject::Create("Grenade");
    go->transform()->SetPosition(at);
    auto* e = go->AddComponent<vExplosive>();
    e->damage = 100.f;
    e->minExplosionRadius = 1.f;
    e->maxExplosionRadius = 5.f;
    e->timeToExplode = 1.f;
    return e;
}

// A body with health whose collider's centre is at `at`.
vHealthController* Soldier(const char* name, const glm::vec3& at) {
    // The health sits on the root while one collider is on a child, so the blast has to trace both
    // colliders back to the same owner.
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // A second collider on a child: the blast still hits the soldier once.
    auto* arm = GameObject::Create("Arm", go->transform());
    arm->transform()->SetLocalPosition({0.2f, 0, 0});
    arm->AddComponent<SphereCollider>()->SetRadius(0.2f);
    return go->AddComponent<vHealthController>();
}

TEST_F(ShooterTest, ExplosionDamagesInsideItsRadiusOnlyAndPushesBodies) {
    Floor();
    vHealthController* inner = Soldier("Inner", {0.5f, 1, 0});
    vHealthController* middle = Soldier("Middle", {3, 1, 0});
    vHealthController* outside = Soldier("Outside", {7, 1, 0});
    auto* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 1, 2});
    crate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* body = crate->AddComponent<Rigidbody>();
    // With gravity off, a velocity measured later can come only from the blast.
    body->SetUseGravity(false);
    auto* farCrate = GameObject::Create("FarCrate");
    farCrate->transform()->SetPosition({0, 1, 9});
    farCrate->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    auto* farBody = farCrate->AddComponent<Rigidbody>();
    farBody->SetUseGravity(false);

    vExplosive* e = Bomb({0, 1, 0});
    int blasts = 0;
    e->onExplode.AddListener([&] { ++blasts; });
    int innerHits = 0;
    // Runs for every hit on the inner soldier, so a count of 1 shows that his two colliders were
    // merged into one hit.
    inner->onReceiveDamage.AddListener([&](const vDamage& d) {
        ++innerHits;
        EXPECT_EQ(d.damageType, "Explosion");
        EXPECT_EQ(d.sender.Get(), e->transform());
    });
    // Turns false once the object is destroyed, which a raw pointer cannot show.
    Ref<GameObject> grenade(e->gameObject());

    driver->StepSeconds(0.9f);  // the fuse is still burning
    EXPECT_EQ(blasts, 0);
    EXPECT_FLOAT_EQ(inner->currentHealth(), 100.f);
    // Brings the total to 1.1 s, just past the 1 s fuse.
    driver->StepSeconds(0.2f);
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(innerHits, 1);
    EXPECT_TRUE(inner->isDead());                      // full damage inside the inner radius
    // The share is (5 - 3) / (5 - 1) = 0.5, so 50 of the 100 damage arrives.
    EXPECT_NEAR(middle->currentHealth(), 50.f, 0.5f);  // 3 m of 1..5 m: half
    EXPECT_FLOAT_EQ(outside->currentHealth(), 100.f);  // beyond the outer radius
    driver->Step(3);
    EXPECT_GT(body->velocity().z, 0.5f);                 // pushed away from the blast
    EXPECT_LT(glm::length(farBody->velocity()), 1e-3f);  // out of reach
    EXPECT_FALSE(grenade);                               // removed after the blast
    // The component went away with its object, so the pointer must not be used from here on.
    e = nullptr;
    EXPECT_EQ(blasts, 1);
}

TEST_F(ShooterTest, BlastDamageByDistanceHasNoDivisionByZero) {
    vExplosive* e = Bomb({0, 0, 0});
    e->startFuseOnStart = false;
    // With equal radii the falloff width is 3 - 3 = 0 and would be the divisor. The damage becomes
    // a plain step instead: full up to and including 3 m, nothing beyond.
    e->minExplosionRadius = e->maxExplosionRadius = 3.f;
    EXPECT_FLOAT_EQ(e->DamageAtDistance(3.f), 100.f);
    EXPECT_FLOAT_EQ(e->DamageAtDistance(3.01f), 0.f);
    e->minExplosionRadius = 6.f;  // inner beyond outer counts as the outer
    EXPECT_FLOAT_EQ(e->DamageAtDistance(2.f), 100.f);
    // 4 m is inside the inner radius of 6 m but beyond the outer one of 3 m, so the outer radius
    // decides.
    EXPECT_FLOAT_EQ(e->DamageAtDistance(4.f), 0.f);
}

TEST_F(ShooterTest, GrenadeLeavesTheHandAtTheThrowEventAndLandsNearTheTarget) {
    Floor();
    auto* tpl = GameObject::Create("GrenadeTemplate");
    tpl->AddComponent<SphereCollider>()->SetRadius(0.1f);
    tpl->AddComponent<Rigidbody>();
    auto* ex = tpl->AddComponent<vExplosive>();
    ex->startFuseOnStart = false;
    ex->timeToExplode = 5.f;
    // An inactive template does not act in the scene and is not found by FindObjectsOfType(), so
    // the search below returns the thrown grenade alone.
    tpl->SetActive(false);

    auto* thrower = GameObject::Create("Thrower")->AddComponent<vGrenadeThrower>();
    thrower->transform()->SetPosition({0, 1.5f, 0});
    thrower->grenade = tpl;
    int thrown = 0;
    thrower->onThrow.AddListener([&] { ++thrown; });
    driver->Step();

    const glm::vec3 target(0, 0, 8);
    // The arc of the launch velocity lands on the target (no drag).
    const glm::vec3 v = thrower->LaunchVelocity({0, 1.5f, 0}, target);
    const float g = -Physics::gravity().y;
    // The positive root of 1.5 + v.y * t - g * t² / 2 = 0, the moment the grenade falls from hand
    // height to the floor. The distance covered by then is v.z * t.
    const float t = (v.y + std::sqrt(v.y * v.y + 2 * g * 1.5f)) / g;
    EXPECT_NEAR(v.z * t, 8.f, 0.05f);

    // An animation event with another name must not release the grenade.
    thrower->OnAnimationEvent(AnimationEvent{.time = 0.f, .functionName = "Footstep"});
    EXPECT_EQ(thrown, 0);
    ASSERT_TRUE(thrower->StartThrow(target));   // no animator: released at once
    EXPECT_FALSE(thrower->StartThrow(target));  // within the interval
    EXPECT_EQ(thrown, 1);
    std::vector<vExplosive*> live = FindObjectsOfType<vExplosive>();
    ASSERT_EQ(live.size(), 1u);
    GameObject* flying = live[0]->gameObject();
    EXPECT_EQ(live[0]->sender.Get(), thrower->transform());
    glm::vec3 landed(0.f);
    // Stops at the first touch of the floor, before rolling can shift the result: a ball of radius
    // 0.1 rests with its centre near 0.1, just under the 0.2 limit. If it never gets there, landed
    // stays at zero and the check below fails.
    for (int i = 0; i < 240 && !live[0]->hasExploded(); ++i) {
        driver->Step();
        if (flying->transform()->position().y < 0.2f) {
            landed = flying->transform()->position();
            break;
        }
    }
    EXPECT_NEAR(landed.z, 8.f, 1.f);
}

TEST_F(ShooterTest, AIThrowsAtATargetInSightAndInItsThrowRange) {
    Floor();
    auto* tpl = GameObject::Create("GrenadeTemplate");
    tpl->AddComponent<SphereCollider>()->SetRadius(0.1f);
    tpl->AddComponent<Rigidbody>();
    tpl->AddComponent<vExplosive>()->timeToExplode = 2.f;  // lands first
    tpl->SetActive(false);
    auto* ai = Enemy<vControlAICombat>({0, 0, 0});
    // Keeps the distance fixed, so moving the target is the only thing that brings it into throw
    // range.
    ai->chaseSpeed = 0.f;  // stays at its distance
    auto* thrower = ai->gameObject()->AddComponent<vGrenadeThrower>();
    thrower->grenade = tpl;
    thrower->throwInterval = 3.f;
    auto* target = Target({0, 0, 30});  // out of sight and of throw range
    ai->maxSightDistance = 40.f;
    ai->SetCurrentTarget(target->transform());
    Bake();
    int thrown = 0;
    thrower->onThrow.AddListener([&] { ++thrown; });
    driver->StepSeconds(0.5f);
    EXPECT_EQ(thrown, 0);
    target->transform()->SetPosition({0, 0, 10});
    // Shorter than the 3 s throw interval, so a second throw is not yet due, but long enough for
    // the 2 s fuse of the first to burn down.
    driver->StepSeconds(2.5f);
    EXPECT_EQ(thrown, 1);                       // once per interval
    EXPECT_LT(target->currentHealth(), 100.f);  // it landed by the target and went off
    // Now 3.5 s have passed since the target came into range, which is past the interval, so the
    // second grenade is out.
    driver->StepSeconds(1.f);
    EXPECT_EQ(thrown, 2);
}

}  // namespace
