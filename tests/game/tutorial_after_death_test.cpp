#include <gtest/gtest.h>

#include "game/screens/lose_panel.h"
#include "platform/engine/time.h"
#include "test_missions_fixture.h"

namespace {

class TutorialAfterDeathTest : public missions_test::MissionFixture {};

// Killed before the mission's card comes up: no card stops the clock, and the lose screen
// follows as after any death.
TEST_F(TutorialAfterDeathTest, APlayerKilledBeforeTheCardGetsTheLoseScreenInstead) {
    ASSERT_TRUE(ok_);
    ui_ = BootScreens();
    ASSERT_NE(ui_, nullptr);
    gc()->CampaignItemLevelSelected = 3;
    gc()->LoadLevel();
    ASSERT_TRUE(driver_.StepUntil([this] {
        return gc()->GetGameState() == game::GameState::InGame && map() && player() &&
               player()->vHealthController && hud()->rawLevelMainGame.LevelID != 0;
    }));
    player()->vHealthController->SetCurrentHealth(0);
    driver_.StepSeconds(1.5f);
    EXPECT_FALSE(ui_->TutorialManager->IsVisible());
    EXPECT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_TRUE(driver_.StepUntil([this] { return ui_->LosePanel->IsVisible(); }, 6 * 60));
}

}  // namespace
