/*
 * Plays missions through the game's real screens and checks how they are won, lost and carried on.
 * A test starts a level with Play, freezes the enemies so that only its own actions count, then
 * kills, teleports or lets time pass and reads the outcome from the HUD, the panels and the game
 * state. A win moves the state from InGame to PreGame, but so does a death, so some tests also
 * look at the log or the countdown. Level 3 is the kill mission, levels 1 and 4 are bomb missions,
 * and level 2 is the hostage rescue.
 */
#include <gtest/gtest.h>

#include "core/event_manager.h"
#include "core/game_win_event.h"
#include "game/screens/c4_progress.h"
#include "game/screens/hostage_time.h"
#include "game/screens/lose_panel.h"
#include "game/screens/mission_progress_bar.h"
#include "game/screens/particle_attractor.h"
#include "game/screens/win_panel.h"
#include "platform/engine/game_object.h"
#include "platform/services/ad_mediation_service.h"
#include "test_missions_fixture.h"

namespace {

using game::GameState;
using missions_test::MissionFixture;

class MissionFlowTest : public MissionFixture {};

TEST_F(MissionFlowTest, DeathMatchIsWonOnTheTargetKillAndTheCounterStaysAtZero) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    // A copy is changed and handed back through SetInfo, so the target is 3 whatever the level's
    // own row asks for.
    game::RawLevelMainGame row = hud()->rawLevelMainGame;
    ASSERT_EQ(row.ModeType, game::ModeType::DeathMatch);
    row.KillTerrorist = 3;
    hud()->SetInfo(row);
    auto& enemies = map()->enemyAis;
    // Three kills win and a fourth comes after the win, so four enemies are needed.
    ASSERT_GE(enemies.size(), 4u);

    Kill(enemies[0].Get());
    Kill(enemies[1].Get());
    EXPECT_EQ(hud()->currentKillCount(), 1);
    EXPECT_FALSE(driver_.LogContains("Win"));
    Kill(enemies[2].Get());
    EXPECT_EQ(hud()->currentKillCount(), 0);
    EXPECT_TRUE(driver_.LogContains("Win"));
    // A kill before the victory sequence hides the HUD.
    Kill(enemies[3].Get());
    // A fourth kill on a target of three must not take the counter to -1.
    EXPECT_EQ(hud()->currentKillCount(), 0);
    driver_.StepSeconds(0.5f);
    EXPECT_EQ(hud()->Killedtext->text, " x  0");
    EXPECT_EQ(gc()->GetGameState(), GameState::PreGame) << "the victory sequence started";
}

TEST_F(MissionFlowTest, KillsAfterDeathLowerTheCounterButDoNotWin) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    game::RawLevelMainGame row = hud()->rawLevelMainGame;
    row.KillTerrorist = 1;
    hud()->SetInfo(row);
    gc()->SetGameState(GameState::PreGame);  // what the player's death leaves
    // With a target of 1 this kill brings the counter to zero, which would win in InGame; only the
    // state holds the win back.
    Kill(map()->enemyAis[0].Get());
    EXPECT_EQ(hud()->currentKillCount(), 0);
    EXPECT_FALSE(driver_.LogContains("Win"));
}

TEST_F(MissionFlowTest, StandingTwoSecondsAtTheBombDefusesItAndLeavingEarlyStartsOver) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(1));
    FreezeEnemies();
    EXPECT_EQ(startBombText_, "2:00") << "the first level counts C4TimeStart";
    game::C4Progress* bar = ui_->C4Progress.Get();
    const glm::vec3 bomb = map()->GetPositionC4();
    // The starting point serves as a spot outside the bomb's volume to go back to.
    const glm::vec3 away = player()->transform()->position();

    Teleport(bomb);
    EXPECT_TRUE(bar->isFill);
    driver_.StepSeconds(1.85f);  // 1.9 s with the teleport's frames
    EXPECT_GT(bar->fillAmount(), 0.9f);
    EXPECT_LT(bar->fillAmount(), 1.f);
    Teleport(away);
    EXPECT_FALSE(bar->isFill);
    EXPECT_EQ(bar->fillAmount(), 0.f) << "leaving loses the progress";
    EXPECT_EQ(gc()->GetGameState(), GameState::InGame);

    Teleport(bomb);
    // Had the first stay been kept, this wait would have won, since the two together come to well
    // over 2 s.
    driver_.StepSeconds(1.9f);
    EXPECT_EQ(gc()->GetGameState(), GameState::InGame);
    driver_.StepSeconds(0.2f);
    EXPECT_EQ(gc()->GetGameState(), GameState::PreGame) << "the victory started";
    EXPECT_FALSE(hud()->isCountdownRunning()) << "defusing stops the countdown";
    EXPECT_FALSE(hud()->isFinishBoom());
    // The markers turn green with the win.
    game::C4* c4 = map()->c4.Get();
    EXPECT_FALSE(c4->glowRed->activeSelf() || c4->arrowGo->activeSelf());
    EXPECT_TRUE(c4->glowGreen->activeSelf() && c4->shockWaveGreen->activeSelf());
}

// The dead player's collider reports leaving the volume; only a real leave empties the bar.
TEST_F(MissionFlowTest, ABarKeepsItsFillAcrossADeathAndTheReviveFillsOnFromIt) {
    ASSERT_TRUE(ok_);
    // Level 1 has the bomb's bar and level 2 the hostage's; both go through the same steps.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(Play(level));
        FreezeEnemies();
        const bool bomb = level == 1;
        // The two bars are different types, so one side is cast to the shared base to give the
        // conditional expression a single type.
        game::MissionProgressBar* bar =
            bomb ? static_cast<game::MissionProgressBar*>(ui_->C4Progress.Get())
                 : ui_->HostageTime.Get();
        platform::GameObject* hostage = platform::GameObject::Find("Hostage");
        ASSERT_TRUE(bomb || hostage);
        Teleport(bomb ? map()->GetPositionC4() : hostage->transform()->position());
        driver_.StepSeconds(1.f);
        // The bar takes 2 s to fill, so one second brings it to about half.
        const float kept = bar->fillAmount();
        ASSERT_GT(kept, 0.4f);

        player()->OnDead(false);
        driver_.StepSeconds(0.5f);
        EXPECT_FALSE(bar->isFill);
        EXPECT_FALSE(bar->IsVisible());
        EXPECT_EQ(bar->fillAmount(), kept) << "a death is not a leave";
        EXPECT_FALSE(driver_.LogContains("Rescue"));

        player()->OnRevive();
        driver_.Step(3);
        EXPECT_TRUE(bar->isFill) << "back in the volume";
        // At least kept, not equal to it, because the frames since the revive already add to the
        // fill.
        EXPECT_GE(bar->fillAmount(), kept);
        ASSERT_EQ(gc()->GetGameState(), GameState::InGame);
        // The bar gains 0.5 a second, so this is the time left plus a margin: with 0.55 kept, 0.45
        // / 0.5 + 0.1 = 1 s. A bar that had started over would need 2 s and fail the check.
        driver_.StepSeconds((1.f - kept) / 0.5f + 0.1f);
        EXPECT_EQ(gc()->GetGameState(), GameState::PreGame) << "won from the kept fill";
    }
}

TEST_F(MissionFlowTest, BombCountdownShowsMinutesContinuesAfterReviveAndItsEndKills) {
    ASSERT_TRUE(ok_);
    // The screens are booted by hand here so that the config can be changed before the level reads
    // it; 90 s has to show as 1:30.
    ASSERT_TRUE(BootScreens());
    ui_ = game::UIMainManager::Instance();
    config().C4Time = 90;
    ASSERT_TRUE(Play(4));  // a bomb level other than the first
    FreezeEnemies();
    ASSERT_EQ(hud()->rawLevelMainGame.ModeType, game::ModeType::C4);
    EXPECT_EQ(startBombText_, "1:30");
    EXPECT_TRUE(hud()->isCountdownRunning());
    // Going from 90 to 42 takes 48 s; the limit of 50 * 60 frames leaves two seconds to spare at
    // 60 frames a second.
    ASSERT_TRUE(driver_.StepUntil([this] { return hud()->bombCount->text == "0:42"; }, 50 * 60));
    EXPECT_EQ(hud()->startTimeC4(), 42);
    // Death stops the countdown, the revive continues from the seconds left.
    hud()->StopAndResetBombCountdown();
    EXPECT_FALSE(hud()->bombTime->activeSelf());
    // The five seconds spent dead must not come off the countdown.
    driver_.StepSeconds(5.f);
    hud()->OnReive();
    EXPECT_EQ(hud()->bombCount->text, "0:42");
    EXPECT_TRUE(hud()->isCountdownRunning());

    // Half a second more than the 42 s left, so the countdown has just run out.
    driver_.StepSeconds(42.5f);
    EXPECT_TRUE(hud()->isFinishBoom());
    driver_.StepSeconds(1.2f);
    EXPECT_TRUE(driver_.LogContains("Bomb countdown finished!"));
    EXPECT_FALSE(map()->c4->gameObject()->activeSelf());
    game::LosePanel* lose = ui_->LosePanel.Get();
    EXPECT_TRUE(driver_.StepUntil([lose] { return lose->IsVisible(); }, 8 * 60));
    // After the bomb has gone off only the retry is offered, unlike a death by gunfire, which
    // offers the revive.
    EXPECT_TRUE(lose->retryBtn->activeSelf());
    EXPECT_FALSE(lose->reviveBtn->activeSelf() || lose->noThankBtn->activeSelf());
}

TEST_F(MissionFlowTest, HostageIsRescuedAfterTwoSecondsInItsVolume) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(2));
    FreezeEnemies();
    EXPECT_EQ(hud()->hostageCount->text, " x  1");
    EXPECT_TRUE(hud()->HostageBar->activeSelf());
    EXPECT_FALSE(hud()->bombTime->activeSelf() || hud()->enemyBar->activeSelf());
    platform::GameObject* hostage = platform::GameObject::Find("Hostage");
    ASSERT_NE(hostage, nullptr);
    Teleport(hostage->transform()->position());
    EXPECT_TRUE(ui_->HostageTime->isFill);
    // 1.9 s and then 0.2 s more enclose the two seconds the rescue takes.
    driver_.StepSeconds(1.9f);
    EXPECT_EQ(gc()->GetGameState(), GameState::InGame);
    driver_.StepSeconds(0.2f);
    EXPECT_EQ(gc()->GetGameState(), GameState::PreGame);
}

TEST_F(MissionFlowTest, WinScreenPaysTheRewardAndTheVideoPaysTripleOnce) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(BootScreens());
    ui_ = game::UIMainManager::Instance();
    // Set before the level starts, so that the screen shows 100 and three times that for the
    // video.
    config().GoldReward = 100;
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    game::WinPanel* win = ui_->WinPanel.Get();
    const int gold = profile()->Gold;
    // The panel is opened directly, without a win, so only the payout is under test.
    win->SetInfo();
    driver_.StepSeconds(0.8f);
    EXPECT_TRUE(win->IsVisible());
    EXPECT_EQ(win->goldBonusTxt->text, "+100");
    EXPECT_EQ(win->goldVideoTxt->text, "+300");
    win->OnRewardComplete();
    // The reward callback arriving twice must pay once: 300 more gold, not 600.
    win->OnRewardComplete();
    EXPECT_EQ(profile()->Gold, gold + 300);
    EXPECT_GT(ui_->ParticleAttractorManager->GetComponent<game::ParticleAttractor>()->flying(), 0);
    driver_.StepSeconds(3.2f);
    EXPECT_FALSE(win->alreadyClaim) << "left for the next level";
    // Leaving the screen must not add the plain reward on top, which would make it 400.
    EXPECT_EQ(profile()->Gold, gold + 300);
}

TEST_F(MissionFlowTest, LoseScreenRevivesThroughTheRewardedVideo) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(2, false));
    FreezeEnemies();
    game::LosePanel* lose = ui_->LosePanel.Get();
    player()->OnDead(false);
    driver_.StepSeconds(3.5f);
    ASSERT_TRUE(lose->IsVisible());
    EXPECT_TRUE(lose->reviveBtn->activeSelf() && lose->noThankBtn->activeSelf());
    EXPECT_FALSE(lose->retryBtn->activeSelf());
    EXPECT_EQ(gc()->GetGameState(), GameState::PreGame);
    ASSERT_TRUE(driver_.PressButton("UIMainManager/LosePanelCanvas/LosePanel/Card/ReviveBtn"));
    auto& ads = platform::AdMediationService::Get();
    ASSERT_NE(ads.ShowingAd(), nullptr) << "the revive asks for a video";
    // The video gets up to 60 s, counted in frames, to run to its end by itself.
    EXPECT_TRUE(driver_.StepUntil([&] { return !ads.ShowingAd(); }, 60 * 60));
    // Between the button press and the checks below the test does nothing but step, so the revive
    // has to follow from the finished video.
    driver_.StepSeconds(1.f);
    EXPECT_FALSE(lose->IsVisible());
    EXPECT_EQ(gc()->GetGameState(), GameState::InGame) << "revived";
    EXPECT_TRUE(hud()->IsVisible());
}

TEST_F(MissionFlowTest, ABombMissionLostToGunfireStillOffersTheRevive) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(1, false));
    FreezeEnemies();
    game::LosePanel* lose = ui_->LosePanel.Get();
    // Starting from the retry shows that the death itself switches the buttons over.
    EXPECT_TRUE(lose->retryBtn->activeSelf()) << "a bomb mission starts with the retry";
    player()->OnDead(false);
    ASSERT_TRUE(driver_.StepUntil([lose] { return lose->IsVisible(); }, 5 * 60));
    EXPECT_TRUE(lose->reviveBtn->activeSelf() && lose->noThankBtn->activeSelf());
    EXPECT_FALSE(lose->retryBtn->activeSelf());
    EXPECT_EQ(lose->bodyTxt->text, "You were taken down.");
}

TEST_F(MissionFlowTest, FirstFullHealthBoostIsFreeTheNextNeedsAVideo) {
    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    auto& ads = platform::AdMediationService::Get();
    EXPECT_FALSE(profile()->IsFreeFullHealth);
    EXPECT_FALSE(hud()->HealthAd->activeSelf());
    hud()->BoostHealth();
    EXPECT_EQ(ads.ShowingAd(), nullptr);
    EXPECT_TRUE(profile()->IsFreeFullHealth);
    EXPECT_FALSE(hud()->runFullHpBtn->activeSelf()) << "once per mission";

    // The same row is enough to stand for a new mission: the button comes back, while the spent
    // free boost stays noted in the profile.
    hud()->SetInfo(hud()->rawLevelMainGame);  // the next mission
    EXPECT_TRUE(hud()->HealthAd->activeSelf());
    EXPECT_TRUE(hud()->runFullHpBtn->activeSelf());
    hud()->BoostHealth();
    EXPECT_NE(ads.ShowingAd(), nullptr);
    // The boost is used up only when the video has paid, so the button has to stay while the ad is
    // showing.
    EXPECT_TRUE(hud()->runFullHpBtn->activeSelf()) << "not before the video paid";
    EXPECT_TRUE(driver_.StepUntil([&] { return !ads.ShowingAd(); }, 60 * 60));
    driver_.Step(2);
    EXPECT_FALSE(hud()->runFullHpBtn->activeSelf());
}

}  // namespace
