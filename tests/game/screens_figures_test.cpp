#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/flow/services/game_manager.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/win_panel.h"
#include "test_missions_fixture.h"

namespace {

using game::CampaignItem;
using game::ModeType;
using game::WinPanel;

class FiguresTest : public missions_test::MissionFixture {};

// Every tile shows its level's mode from the level table, locked or not, and the three modes
// have icons of their own.
TEST_F(FiguresTest, CampaignTilesShowTheirLevelsMode) {
    ASSERT_TRUE(ok_);
    ui_ = BootScreens();
    ASSERT_NE(ui_, nullptr);
    ASSERT_TRUE(driver_.PressButton("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/GameItem0"));
    driver_.StepSeconds(0.6f);
    const auto& rows = game::GameManager::Instance()->mainGameData.rawLevelMainGames;
    const auto& tiles = ui_->CampaignPanel->campaignItemUis;
    ASSERT_FALSE(tiles.empty());
    std::set<ModeType> modes;
    for (size_t i = 0; i < tiles.size() && i < rows.size(); ++i) {
        const CampaignItem* tile = tiles[i].Get();
        ASSERT_TRUE(tile->modeIcon) << i;
        EXPECT_TRUE(tile->modeIcon->gameObject()->activeSelf()) << "level " << i + 1;
        EXPECT_EQ(tile->modeIcon->sprite.icon, CampaignItem::ModeIconName(rows[i].ModeType))
            << "level " << i + 1;
        modes.insert(rows[i].ModeType);
    }
    EXPECT_EQ(modes.size(), 3u) << "the campaign's first levels cover every mode";
    const std::set<std::string> icons = {CampaignItem::ModeIconName(ModeType::C4),
                                         CampaignItem::ModeIconName(ModeType::Hostage),
                                         CampaignItem::ModeIconName(ModeType::DeathMatch)};
    EXPECT_EQ(icons.size(), 3u);
}

// The main menu shows the balance when it opens and follows a change of it.
TEST_F(FiguresTest, MainMenuShowsTheGold) {
    ASSERT_TRUE(ok_);
    ui_ = BootScreens();
    ASSERT_NE(ui_, nullptr);
    game::MainMenuPanel* menu = ui_->mainMenuUI.Get();
    ASSERT_TRUE(menu->goldTxt);
    game::PlayerProfiles* p = profile();
    EXPECT_EQ(menu->goldTxt->text, std::to_string(p->Gold));
    p->ChangeGold(275);
    driver_.StepSeconds(2.2f);  // the counters' delay and count
    EXPECT_EQ(menu->goldTxt->text, std::to_string(p->Gold));
}

// The win card tells the mission's time (game time from its start to the win, the victory
// sequence left out) and the enemies taken down.
TEST_F(FiguresTest, WinScreenShowsTheMissionsTimeAndKills) {
    EXPECT_EQ(WinPanel::TimeText(0.f), "0:00");
    EXPECT_EQ(WinPanel::TimeText(65.4f), "1:05");
    EXPECT_EQ(WinPanel::TimeText(600.f), "10:00");
    EXPECT_EQ(WinPanel::TimeText(-3.f), "0:00");
    EXPECT_EQ(WinPanel::KillsText(7), "7");

    ASSERT_TRUE(ok_);
    ASSERT_TRUE(Play(3));
    FreezeEnemies();
    ASSERT_GE(map()->enemyAis.size(), 3u);
    Kill(map()->enemyAis[0].Get());
    Kill(map()->enemyAis[1].Get());
    driver_.StepSeconds(2.f);
    EXPECT_EQ(hud()->missionKills(), 2);
    const float seconds = hud()->missionSeconds();
    EXPECT_GT(seconds, 2.f);
    gc()->SetGameState(game::GameState::PreGame);  // as at the win: the clock stops
    driver_.StepSeconds(1.f);
    ui_->WinPanel->SetInfo();
    driver_.StepSeconds(1.f);
    EXPECT_EQ(ui_->WinPanel->killsTxt->text, "2");
    EXPECT_EQ(ui_->WinPanel->timeTxt->text, WinPanel::TimeText(seconds));
    EXPECT_NEAR(hud()->missionSeconds(), seconds, 0.5f);
}

}  // namespace
