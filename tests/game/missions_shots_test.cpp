#include "game/player/v_fps_weapon_manager.h"
#include "game/player/weapon.h"
#include "game/screens/lose_panel.h"
#include "game/screens/win_panel.h"
#include "offscreen_shots.h"
#include "platform/engine/game_object.h"
#include "test_missions_fixture.h"

namespace {

// Pictures of each mission mode in play and of the result screens, rendered off-screen into
// $BP_SCREENSHOT_DIR (tools/screenshots); skipped when that is not set.
class MissionScreenshotTest : public missions_test::MissionFixture,
                              protected flow_test::OffscreenShots {
  protected:
    virtual glm::ivec2 Size() const { return {1600, 900}; }
    void SetUp() override {
        const char* dir = ShotsFolder();
        if (!dir) GTEST_SKIP() << "BP_SCREENSHOT_DIR not set";
        // The fixture's canvas runs without drawing; the shots' canvas draws the screens.
        engine_.RemoveSystem(&canvas_);
        OpenShots(engine_, dir, Size());
    }
    void TearDown() override {
        MissionFixture::TearDown();
        CloseShots(engine_);
    }
    void Shot(const std::string& name) {
        CloseAds();
        driver_.Step();
        EXPECT_TRUE(SaveShot(name)) << name;
    }
    // Puts the player `distance` metres from `goal`, facing it, with the first enemy beside it.
    void Frame(const glm::vec3& goal, float distance) {
        glm::vec3 from = player()->transform()->position();
        glm::vec3 dir = goal - from;
        dir.y = 0.f;
        dir = glm::length(dir) > 0.1f ? glm::normalize(dir) : glm::vec3(0.f, 0.f, 1.f);
        const glm::vec3 stand = goal - dir * distance;
        Teleport({stand.x, goal.y, stand.z});
        player()->transform()->SetForward(dir);
        if (auto* e = map()->enemyAis.empty() ? nullptr : map()->enemyAis[0].Get()) {
            const glm::vec3 side = glm::cross(dir, glm::vec3(0.f, 1.f, 0.f));
            e->transform()->SetPosition(goal + side * 2.2f + dir * 0.8f);
            e->transform()->SetForward(-dir);
        }
        driver_.StepSeconds(0.6f);
    }

    // Turns to `e` and fires a short burst at its chest, taking a hit from the right as it
    // fires; the last round leaves as the picture is taken.
    void ShootAt(game::EnemyAI* e, platform::vDamage& hit) {
        e->Controller()->customAction = true;
        e->Controller()->ResetHealth();
        const glm::vec3 eye = player()->mainCamera->transform()->position();
        const glm::vec3 chest = e->transform()->position() + glm::vec3(0.f, 1.2f, 0.f);
        glm::vec3 flat = chest - eye;
        flat.y = 0.f;
        player()->transform()->SetForward(glm::normalize(flat));
        driver_.Step(2);
        const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), glm::normalize(flat));
        platform::GameObject* shooter = platform::GameObject::Create("Shooter");
        shooter->transform()->SetPosition(eye + right * 10.f);
        hit.sender = shooter->transform();
        hit.damageValue = 4.f;
        player()->vHealthController->TakeDamage(&hit);
        // Until the third round (a tracer) has left.
        platform::vShooterWeaponBase* gun =
            player()->vFPSWeaponManager->weaponInfo->_vShooterWeaponBase.Get();
        const int before = gun->ammo;
        for (int i = 0; i < 60; ++i) {
            player()->OnAttack();
            if (gun->ammo <= before - 3) break;
            driver_.Step();
        }
    }
};

TEST_F(MissionScreenshotTest, EachModeInPlayAndTheResultScreens) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(1));
    FreezeEnemies();
    Frame(map()->GetPositionC4(), 6.f);
    Shot("mission_bomb");
    ASSERT_TRUE(Play(2));
    FreezeEnemies();
    platform::GameObject* hostage = platform::GameObject::Find("Hostage");
    ASSERT_NE(hostage, nullptr);
    Frame(hostage->transform()->position(), 6.f);
    Shot("mission_hostage");

    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    game::EnemyAI* e = map()->enemyAis[0].Get();
    Frame(e->transform()->position(), 7.f);
    // A second enemy falls beside the first.
    if (map()->enemyAis.size() > 1) {
        game::EnemyAI* other = map()->enemyAis[1].Get();
        const glm::vec3 right = glm::cross(player()->transform()->forward(), glm::vec3(0, 1, 0));
        other->transform()->SetPosition(e->transform()->position() - right * 2.5f);
        Kill(other);
        driver_.StepSeconds(1.f);
        Frame(other->transform()->position() + right * 1.2f, 6.f);
    }
    platform::vDamage hit;
    hit.damageValue = 23.f;
    e->Controller()->TakeDamage(&hit);
    driver_.StepSeconds(0.1f);
    Shot("mission_deathmatch");
    // The enemy fights back (the player cannot be hurt).
    e->Controller()->customAction = false;
    driver_.StepSeconds(1.5f);
    Shot("mission_firefight");
    // The same view at the lowest scale dynamic resolution picks in a mission: the world is
    // upscaled, the HUD and the aiming marker are not.
    renderer_->ForceRenderScale(0.6f);
    Shot("mission_firefight_scale_0.6");
    renderer_->ForceRenderScale(1.f);
    // A hit reddens the screen's edges.
    hud()->GotHit();
    Shot("mission_hit");
    // The player's burst into the enemy: flash, tracer, hit marker and numbers, with an arc
    // towards a shooter on the right.
    ShootAt(e, hit);
    Shot("mission_shots");

    ui_->LosePanel->SetInfo();
    driver_.StepSeconds(3.8f);
    Shot("lose_screen");
    ui_->LosePanel->Hide();
    ui_->WinPanel->SetInfo();
    driver_.StepSeconds(1.2f);
    Shot("win_screen");

    // Last, as it leaves the camera on the blast: the bomb going off.
    ui_->WinPanel->Hide();
    ASSERT_TRUE(Play(1));
    FreezeEnemies();
    Frame(map()->GetPositionC4(), 6.f);
    hud()->OnBombCountdownFinished();
    driver_.StepSeconds(1.25f);
    Shot("bomb_explosion");
    ASSERT_TRUE(driver_.StepUntil([this] { return ui_->LosePanel->IsVisible(); }, 8 * 60));
    driver_.StepSeconds(0.6f);  // its in-animation
    Shot("lose_after_explosion");
}

// Standing at the objective: the bar fills under the top panel, the countdown still in view.
TEST_F(MissionScreenshotTest, ObjectiveBarsFilling) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(1));
    FreezeEnemies();
    Frame(map()->GetPositionC4(), 1.f);
    Shot("mission_bomb_defusing");
    ASSERT_TRUE(Play(2));
    FreezeEnemies();
    platform::GameObject* hostage = platform::GameObject::Find("Hostage");
    ASSERT_NE(hostage, nullptr);
    Frame(hostage->transform()->position(), 1.f);
    Shot("mission_hostage_rescuing");
}

// Each mode in play on a 4:3 tablet, an unfolded (square) foldable and a 21:9 phone, the
// HUD laid out for each shape.
struct Shape {
    const char* suffix;
    glm::ivec2 size;
};
class ShapedMissionScreenshotTest : public MissionScreenshotTest,
                                    public ::testing::WithParamInterface<Shape> {
  protected:
    glm::ivec2 Size() const override { return GetParam().size; }
};

TEST_P(ShapedMissionScreenshotTest, EachMode) {
    ASSERT_TRUE(ok_);
    const std::string suffix = GetParam().suffix;
    // The kill target with the grenades spent: the slot shows its video badge.
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    Frame(map()->enemyAis[0]->transform()->position(), 7.f);
    hud()->UpdateGrenadeCount(0);
    hud()->AdImage->SetActive(true);
    Shot("mission_deathmatch_" + suffix);
    ASSERT_TRUE(Play(2));
    FreezeEnemies();
    platform::GameObject* hostage = platform::GameObject::Find("Hostage");
    ASSERT_NE(hostage, nullptr);
    Frame(hostage->transform()->position(), 6.f);
    Shot("mission_hostage_" + suffix);
    // At the bomb, defusing: the bar under the top row.
    ASSERT_TRUE(Play(1));
    FreezeEnemies();
    Frame(map()->GetPositionC4(), 1.f);
    Shot("mission_bomb_" + suffix);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapedMissionScreenshotTest,
                         ::testing::Values(Shape{"4x3", {1200, 900}}, Shape{"1x1", {900, 900}},
                                           Shape{"21x9", {2100, 900}}),
                         [](const auto& info) { return std::string("_") + info.param.suffix; });

}  // namespace
