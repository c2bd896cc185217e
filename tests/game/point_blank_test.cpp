#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine/transform.h"
#include "platform/shooter/v_control_ai.h"
#include "test_missions_fixture.h"

namespace {

class PointBlankTest : public missions_test::MissionFixture {};

// The player's bullets hit what the crosshair covers at any distance, including an enemy
// pressed against the player with the gun's muzzle already inside its body.
TEST_F(PointBlankTest, ShotsAtTheCrosshairHitFromArmsLengthToAcrossTheRoom) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    ASSERT_FALSE(map()->enemyAis.empty());
    platform::vControlAI* enemy = map()->enemyAis[0]->Controller();
    ASSERT_NE(enemy, nullptr);
    const glm::vec3 dir{0.f, 0.f, 1.f};
    for (float distance : {0.45f, 0.6f, 0.8f, 1.2f, 6.f}) {
        enemy->ResetHealth();
        const glm::vec3 feet = player()->transform()->position();
        enemy->transform()->SetPosition(feet + dir * distance);
        enemy->transform()->SetForward(-dir);
        player()->transform()->SetForward(dir);
        driver_.Step(2);
        const float before = enemy->currentHealth();
        for (int i = 0; i < 20 && enemy->currentHealth() == before; ++i) {
            player()->OnAttack();
            driver_.Step();
        }
        EXPECT_LT(enemy->currentHealth(), before) << "enemy " << distance << " m ahead";
    }
}

}  // namespace
