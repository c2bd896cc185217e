/*
 * Fires a weapon at boxes with health and checks its ammunition, firing interval, damage falloff,
 * target choice and spread. A gun stands at the origin at height 1 and its targets lie along +Z,
 * so distances can be read from z alone. Tests that hit something step the driver first, which
 * fills the health, and then sync the transforms so that the physics query meets the boxes where
 * they stand. Later shots wait out the firing interval by stepping time.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/shooter/v_shooter_weapon.h"
#include "shooter_fixture.h"

using namespace platform;

namespace {

// A gun at chest height at the origin, pointing along +Z.
vShooterWeapon* Gun() {
    auto* go = GameObject::Create("Gun");
    go->transform()->SetPosition({0, 1, 0});
    auto* w = go->AddComponent<vShooterWeapon>();
    // Seconds between shots; the tests step 0.2 s to make the next shot possible.
    w->shootFrequency = 0.2f;
    return w;
}

// A box with health at z = `z`.
vHealthController* Crate(ShooterTest& t, const char* name, float z) {
    (void)t;
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({0, 1, z});
    auto* b = go->AddComponent<BoxCollider>();
    // The depth of 0.5 puts the front face 0.25 before z, so a crate at 6 is struck at 5.75.
    b->SetSize({1, 2, 0.5f});
    return go->AddComponent<vHealthController>();
}

TEST_F(ShooterTest, WeaponFiresOnlyWithBulletsAndAfterItsInterval) {
    vShooterWeapon* w = Gun();
    w->ammo = 2;
    driver->Step();
    std::vector<int> ammoAtShot;
    int empty = 0;
    w->onShot.AddListener([&] { ammoAtShot.push_back(w->ammo); });
    w->onEmptyClip.AddListener([&] { ++empty; });
    std::vector<bool> results;
    auto report = [&](bool ok) { results.push_back(ok); };

    EXPECT_TRUE(w->Shoot({0, 1, 10}, nullptr, report));
    EXPECT_FALSE(w->Shoot({0, 1, 10}, nullptr, report));  // same frame: interval not passed
    driver->StepSeconds(0.2f);
    EXPECT_TRUE(w->Shoot({0, 1, 10}, nullptr, report));
    driver->StepSeconds(0.2f);
    EXPECT_FALSE(w->Shoot({0, 1, 10}, nullptr, report));  // empty: a click instead
    EXPECT_FALSE(w->Shoot({0, 1, 10}, nullptr, report));  // the click keeps the interval too
    EXPECT_EQ(ammoAtShot, (std::vector<int>{1, 0}));      // reported after the bullet is spent
    EXPECT_EQ(w->ammo, 0);
    EXPECT_EQ(empty, 1);
    // The callback gets the same answer that Shoot returns, for refused shots too.
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, false, false}));
    w->Refill();
    EXPECT_EQ(w->ammo, w->clipSize);
}

TEST_F(ShooterTest, DamageFallsWithDistanceBetweenItsBounds) {
    vShooterWeapon* w = Gun();
    struct Case {
        int maxD, minD;
        float near, far, distance, damage;
    };
    // Half way: 18.75 lies midway between 12.5 and 25, so the damage is 25 - 0.5 * (25 - 12) =
    // 18.5. With near 9 and far 3, a distance of 5 is still inside the near bound and gives the
    // full 10.
    const Case cases[] = {
        {25, 12, 12.5f, 25.f, 5.f, 25.f},      // inside the near distance: full
        {25, 12, 12.5f, 25.f, 18.75f, 18.5f},  // half way
        {25, 12, 12.5f, 25.f, 40.f, 12.f},     // beyond the far distance: minimum
        {10, 4, 6.f, 6.f, 6.f, 10.f},          // equal distances: a step, no division by 0
        {10, 4, 6.f, 6.f, 6.01f, 4.f},
        {10, 4, 9.f, 3.f, 5.f, 10.f},  // bounds the wrong way round: still a step
    };
    for (const Case& c : cases) {
        w->maxDamage = c.maxD;
        w->minDamage = c.minD;
        w->minDamageDistance = c.near;
        w->maxDamageDistance = c.far;
        EXPECT_FLOAT_EQ(w->DamageAtDistance(c.distance), c.damage) << c.distance;
    }
}

TEST_F(ShooterTest, BulletDamagesTheFirstColliderThatIsNotIgnored) {
    vHealthController* ally = Crate(*this, "Ally", 3);
    ally->gameObject()->SetTag("Enemy");
    vHealthController* far = Crate(*this, "Far", 6);
    vHealthController* behind = Crate(*this, "Behind", 9);
    vShooterWeapon* w = Gun();
    // Equal bounds take distance out of the sum: a hit costs 20 wherever the crate stands.
    w->maxDamage = w->minDamage = 20;
    w->ignoreTags = {"Enemy"};
    driver->Step();
    Physics::SyncTransforms();
    Transform* sender = GameObject::Create("Shooter")->transform();
    std::vector<vDamage> got;
    far->onReceiveDamage.AddListener([&](const vDamage& d) { got.push_back(d); });

    ASSERT_TRUE(w->Shoot({0, 1, 20}, sender));
    EXPECT_FLOAT_EQ(ally->currentHealth(), 100.f);
    EXPECT_FLOAT_EQ(far->currentHealth(), 80.f);
    EXPECT_FLOAT_EQ(behind->currentHealth(), 100.f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].sender.Get(), sender);
    // The front face of the crate at z = 6, not its centre.
    EXPECT_NEAR(got[0].hitPosition.z, 5.75f, 0.05f);
    EXPECT_EQ(got[0].damageType, "Bullet");

    // Off the hit layer: the bullet passes on to the next crate.
    far->gameObject()->SetLayer(8);
    // Clears bit 8 from the mask, the layer the crate was just moved to. The ally is still skipped
    // by its tag, so the third crate takes the hit and drops from 100 to 80.
    w->hitLayer = LayerMask::kDefaultRaycastLayers & ~(1u << 8);
    driver->StepSeconds(0.2f);
    ASSERT_TRUE(w->Shoot({0, 1, 20}, sender));
    EXPECT_FLOAT_EQ(far->currentHealth(), 80.f);
    EXPECT_FLOAT_EQ(behind->currentHealth(), 80.f);
    // Out of range: nothing is hit.
    w->range = 5.f;
    driver->StepSeconds(0.2f);
    // The nearest face of the last crate is at 8.75, beyond the range of 5. Shoot still returns
    // true, because a miss is a shot fired.
    ASSERT_TRUE(w->Shoot({0, 1, 20}, sender));
    EXPECT_FLOAT_EQ(behind->currentHealth(), 80.f);
}

TEST_F(ShooterTest, AimingAtTheMuzzleShootsStraightAhead) {
    vHealthController* crate = Crate(*this, "Crate", 4);
    vShooterWeapon* w = Gun();
    driver->Step();
    Physics::SyncTransforms();
    // Target and muzzle coincide, so there is no direction between them to normalise; the shot
    // must fall back to the gun's forward axis and reach the crate at z = 4.
    ASSERT_TRUE(w->Shoot(w->MuzzlePosition()));
    EXPECT_LT(crate->currentHealth(), 100.f);
}

TEST_F(ShooterTest, SpreadScattersShotsInsideItsCone) {
    // Centred at 10.25 with a depth of 0.5, so the face that is hit lies at z = 10.
    Box("Wall", {0, 1, 10.25f}, {20, 20, 0.5f});
    vShooterWeapon* w = Gun();
    // No interval, so all 200 shots can go off without stepping time; the ammunition is raised to
    // cover them.
    w->shootFrequency = 0.f;
    w->ammo = 1000;
    w->dispersion = 5.f;
    std::vector<glm::vec3> points;
    w->onHit.AddListener([&](Collider*, const glm::vec3& p) { points.push_back(p); });
    driver->Step();
    Physics::SyncTransforms();
    for (int i = 0; i < 200; ++i) w->Shoot({0, 1, 10});
    ASSERT_EQ(points.size(), 200u);
    // The dispersion is taken as the angle from the axis: 10 * tan(5°) is about 0.875, plus 0.01
    // for rounding.
    const float radius = 10.f * std::tan(glm::radians(5.f)) + 0.01f;
    float widest = 0.f;
    for (const glm::vec3& p : points) {
        // Taking 1 from y removes the height of the gun, leaving the offset from the line of fire.
        const float off = glm::length(glm::vec2(p.x, p.y - 1.f));
        EXPECT_LE(off, radius);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, radius * 0.5f);  // it does scatter
}

}  // namespace
