// The lose screen's buttons follow how the death came about, whatever happened before it in the
// mission and whatever the mission's set-up chose.
#include "game/screens/lose_panel.h"

#include <gtest/gtest.h>

#include "test_missions_fixture.h"

namespace {

using game::GameState;
using missions_test::MissionFixture;

class LosePanelTest : public MissionFixture {
  protected:
    game::LosePanel* lose() const { return ui_->LosePanel.Get(); }
    bool Opens() {
        game::LosePanel* l = lose();
        return driver_.StepUntil([l] { return l->IsVisible(); }, 8 * 60);
    }
    // Which of retry, revive and no-thanks are offered.
    std::string Offered() const {
        std::string s;
        if (lose()->retryBtn->activeSelf()) s += "retry ";
        if (lose()->reviveBtn->activeSelf()) s += "revive ";
        if (lose()->noThankBtn->activeSelf()) s += "no-thanks";
        return s;
    }
};

TEST_F(LosePanelTest, TheBombGoingOffAfterARevivedDeathOffersOnlyTheRetry) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(1, false));
    FreezeEnemies();
    player()->OnDead(false);
    ASSERT_TRUE(Opens());
    EXPECT_EQ(Offered(), "revive no-thanks");
    lose()->OnRewardComplete();  // the revive video paid
    driver_.StepSeconds(1.f);
    ASSERT_EQ(gc()->GetGameState(), GameState::InGame);

    // The countdown runs out: a revive here would restart it from zero and explode again.
    hud()->OnBombCountdownFinished();
    ASSERT_TRUE(Opens());
    EXPECT_EQ(Offered(), "retry ");
    EXPECT_EQ(lose()->bodyTxt->text, "The bomb went off.");
}

TEST_F(LosePanelTest, ADeathBeforeTheBombMissionIsSetUpStillOffersTheRevive) {
    ASSERT_TRUE(ok_);
    ui_ = BootScreens();
    ASSERT_NE(ui_, nullptr);
    gc()->CampaignItemLevelSelected = 1;
    gc()->LoadLevel();
    ASSERT_TRUE(driver_.StepUntil([this] { return gc()->GetGameState() == GameState::InGame; }));
    // Shot on the first frame in play, before the map hands the level to the HUD, whose set-up
    // then chooses the bomb mission's retry.
    player()->OnDead(false);
    ASSERT_TRUE(driver_.StepUntil([this] { return hud()->rawLevelMainGame.LevelID == 1; }));
    ASSERT_TRUE(driver_.StepUntil([] { return platform::Time::timeScale() == 0.f; }, 5 * 60));
    ui_->TutorialManager->Gotit();
    ASSERT_TRUE(Opens());
    EXPECT_EQ(Offered(), "revive no-thanks");
    EXPECT_EQ(lose()->bodyTxt->text, "You were taken down.");
}

}  // namespace
