#include "game/player/shot_feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "game/missions/mission_effects.h"
#include "game/player/first_person_controller.h"
#include "platform/engine/transform.h"
#include "platform/shooter/v_control_ai.h"
#include "test_missions_fixture.h"

namespace {

using game::HitMarkerKind;

TEST(ShotFeedbackRules, MarkerBearingAndRecoil) {
    // The marker: nothing for a wall, a hit for a character, the kill for the killing hit.
    using Report = platform::vShooterWeaponBase::HitReport;
    EXPECT_EQ(game::HitMarkerFor(Report{}), HitMarkerKind::None);
    EXPECT_EQ(game::HitMarkerFor(Report{.character = true}), HitMarkerKind::Hit);
    EXPECT_EQ(game::HitMarkerFor(Report{.character = true, .killed = true}), HitMarkerKind::Kill);

    // Bearings clockwise from the screen's top, whatever the shooter's height.
    const glm::vec3 eye{1.f, 1.5f, 1.f}, north{0.f, -0.2f, 1.f};
    const struct {
        glm::vec3 source;
        float bearing;
    } cases[] = {{{1.f, 9.f, 9.f}, 0.f},
                 {{9.f, 0.f, 1.f}, 90.f},  // +x is on the right of a view along +z
                 {{1.f, 1.5f, -5.f}, 180.f},
                 {{-4.f, 3.f, 1.f}, 270.f},
                 {{-4.f, 1.5f, 6.f}, 315.f}};
    for (const auto& c : cases)
        EXPECT_NEAR(game::DamageBearing(eye, north, c.source), c.bearing, 0.01f)
            << c.source.x << "," << c.source.z;

    // A burst climbs to the ceiling at most and the view settles within half a second after.
    game::Recoil r;
    for (int i = 0; i < 20; ++i) r.Kick(game::RecoilKick(game::WeaponType::AK47));
    EXPECT_FLOAT_EQ(r.pitch(), r.maxPitch);
    r.Step(0.05f);
    EXPECT_GT(r.pitch(), 0.f);
    EXPECT_LT(r.pitch(), r.maxPitch);
    for (int i = 0; i < 30; ++i) r.Step(1.f / 60.f);
    EXPECT_TRUE(r.atRest());
    EXPECT_GT(game::RecoilKick(game::WeaponType::AWM), game::RecoilKick(game::WeaponType::MP7));
    EXPECT_EQ(game::RecoilKick(game::WeaponType::KnifeBase), 0.f);
}

class ShotFeedbackTest : public missions_test::MissionFixture {
  protected:
    game::ShotFeedback* feedback() const {
        return player()->gunAimGo ? player()->gunAimGo->GetComponent<game::ShotFeedback>()
                                  : nullptr;
    }
    platform::vControlAI* EnemyAhead(float distance) {
        platform::vControlAI* enemy = map()->enemyAis[0]->Controller();
        const glm::vec3 feet = player()->transform()->position();
        enemy->transform()->SetPosition(feet + glm::vec3(0.f, 0.f, distance));
        enemy->transform()->SetForward({0.f, 0.f, -1.f});
        player()->transform()->SetForward({0.f, 0.f, 1.f});
        driver_.Step(2);
        return enemy;
    }
    // Fires until `done` or 30 tries.
    template <class F>
    bool FireUntil(F done) {
        for (int i = 0; i < 30; ++i) {
            player()->OnAttack();
            driver_.Step();
            if (done()) return true;
        }
        return false;
    }
};

// A bullet into an enemy marks the crosshair with a hit, the one that kills it with the kill
// marker; the marker fades on its own; the view kicks up with the shot and settles back.
TEST_F(ShotFeedbackTest, HitAndKillMarkersAndTheRecoilThatSettles) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    ASSERT_FALSE(map()->enemyAis.empty());
    game::ShotFeedback* fb = feedback();
    ASSERT_NE(fb, nullptr);
    platform::vControlAI* enemy = EnemyAhead(5.f);
    const float before = enemy->currentHealth();
    ASSERT_TRUE(FireUntil([&] { return enemy->currentHealth() < before; }));
    EXPECT_EQ(fb->shownMarker(), HitMarkerKind::Hit);
    auto* recoil = player()->mainCamera->GetComponent<game::CameraRecoil>();
    ASSERT_NE(recoil, nullptr);
    EXPECT_GT(recoil->recoil.pitch(), 0.f);
    auto pitch = [this] {
        return std::remainder(player()->mainCamera->transform()->localEulerAngles().x, 360.f);
    };
    EXPECT_LT(pitch(), -0.01f);  // looking up
    driver_.StepSeconds(0.6f);
    EXPECT_EQ(fb->shownMarker(), HitMarkerKind::None);
    EXPECT_TRUE(recoil->recoil.atRest());
    EXPECT_NEAR(pitch(), 0.f, 1e-3f);

    enemy->SetCurrentHealth(1.f);
    ASSERT_TRUE(FireUntil([&] { return enemy->isDead(); }));
    EXPECT_EQ(fb->shownMarker(), HitMarkerKind::Kill);
    // A plain hit right after does not cut the kill's marker short.
    fb->ShowHit(HitMarkerKind::Hit);
    EXPECT_EQ(fb->shownMarker(), HitMarkerKind::Kill);
}

// Each hit the player takes draws an arc towards its shooter, which keeps pointing at the
// shooter while the player turns; shooters apart get arcs of their own, the same shooter renews
// its arc, and the arcs fade out.
TEST_F(ShotFeedbackTest, DamageArcsPointToTheShooters) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    ASSERT_GE(map()->enemyAis.size(), 2u);
    game::ShotFeedback* fb = feedback();
    ASSERT_NE(fb, nullptr);
    player()->transform()->SetForward({0.f, 0.f, 1.f});
    const glm::vec3 feet = player()->transform()->position();
    platform::vControlAI* right = map()->enemyAis[0]->Controller();
    platform::vControlAI* behind = map()->enemyAis[1]->Controller();
    right->transform()->SetPosition(feet + glm::vec3(8.f, 0.f, 0.f));
    behind->transform()->SetPosition(feet + glm::vec3(0.f, 0.f, -8.f));
    driver_.Step();
    auto hit = [this](platform::vControlAI* from) {
        platform::vDamage d;
        d.damageValue = 5.f;
        d.sender = from->transform();
        player()->vHealthController->TakeDamage(&d);
    };
    hit(right);
    driver_.Step();
    ASSERT_EQ(fb->ShowingArcs(), 1);
    auto bearingOf = [fb](float want) {
        for (int i = 0; i < game::ShotFeedback::kArcs; ++i)
            if (std::abs(std::remainder(fb->ArcBearing(i) - want, 360.f)) < 3.f) return true;
        return false;
    };
    EXPECT_TRUE(bearingOf(90.f));
    hit(right);
    hit(behind);
    driver_.Step();
    EXPECT_EQ(fb->ShowingArcs(), 2);
    EXPECT_TRUE(bearingOf(180.f));
    // Turned to face the first shooter, its arc is at the top and the other on the right.
    player()->transform()->SetForward({1.f, 0.f, 0.f});
    driver_.Step();
    EXPECT_TRUE(bearingOf(0.f));
    EXPECT_TRUE(bearingOf(90.f));
    driver_.StepSeconds(game::ShotFeedback::kArcHold + game::ShotFeedback::kArcFade + 0.1f);
    EXPECT_EQ(fb->ShowingArcs(), 0);
}

// Bullets into a wall leave holes and puffs, but never more than their caps at once: the
// oldest hole gives its place to the newest.
TEST_F(ShotFeedbackTest, ImpactsAndHolesAreCapped) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    // Look at the ground a few metres ahead: every bullet lands on it.
    for (auto& e : map()->enemyAis) e->transform()->SetPosition({500.f, 0.f, 500.f});
    player()->GetComponent<game::FirstPersonController>()->cameraPitch = 50.f;
    driver_.Step(2);
    using game::MissionEffects;
    ASSERT_TRUE(FireUntil([] { return MissionEffects::ShowingCount(MissionEffects::kDecal) > 0; }));
    for (int i = 0; i < 3 * MissionEffects::kMaxDecals; ++i)
        MissionEffects::Decal({float(i) * 0.2f, 0.f, 0.f}, {0.f, 1.f, 0.f});
    for (int i = 0; i < 3 * MissionEffects::kMaxImpacts; ++i)
        MissionEffects::Impact({float(i) * 0.2f, 0.f, 0.f});
    EXPECT_EQ(MissionEffects::ShowingCount(MissionEffects::kDecal), MissionEffects::kMaxDecals);
    EXPECT_EQ(MissionEffects::ShowingCount(MissionEffects::kImpactName),
              MissionEffects::kMaxImpacts);
    // The holes left are the newest ones.
    driver_.Step();
    EXPECT_EQ(MissionEffects::ShowingCount(MissionEffects::kDecal), MissionEffects::kMaxDecals);
}

}  // namespace
