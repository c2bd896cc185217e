// The bot in the test's own process, for what a command line cannot set up or see: the network
// going away in the middle of a run, a death at a chosen moment, the profile's gold and guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/desktop_controls.h"
#include "game/flow/data/game_enums.h"
#include "game/flow/data/player_profiles.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_setup.h"
#include "game/flow/services/game_manager.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/main_game_map_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_fps_weapon_manager.h"
#include "game/player/v_health_controller_override.h"
#include "game/player/weapon.h"
#include "game/screens/campaign_item.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/lose_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/rate_us_panel.h"
#include "game/screens/setting_panel.h"
#include "game/screens/shop_panel.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"
#include "in_process_fixture.h"
#include "platform/anim/animator_system.h"
#include "platform/audio/audio_mixer.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/test_driver.h"
#include "platform/input/input.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics_world.h"
#include "platform/render/key_code.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/service_stand_ins.h"
#include "platform/shooter/v_control_ai.h"
#include "platform/tween/tween_engine.h"
#include "tracking/tracking_manager.h"

namespace {

using namespace app_test;

TEST_F(BotInProcess, GoingOfflineMidMissionShowsTheNetworkScreenAndTheRunGoesOnWhenItReturns) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    app::AutoplayBot bot(engine_, 2);
    // Into the first mission, then the network goes away for five seconds.
    for (int i = 0; i < 900; ++i) engine_.Step();
    ASSERT_EQ(bot.missionsPlayed(), 0);
    platform::Application::ForceOffline(true);
    for (int i = 0; i < 300; ++i) engine_.Step();
    game::UIMainManager* ui = game::UIMainManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->networkErrorPanel && ui->networkErrorPanel->IsVisible());
    platform::Application::ForceOffline(false);
    for (int i = 0; i < 20000 && !platform::Application::isQuitting(); ++i) engine_.Step();
    // Both missions reach a result screen after the outage.
    EXPECT_EQ(bot.missionsPlayed(), 2);
    EXPECT_FALSE(ui->networkErrorPanel->IsVisible());
}

// Enemies of the mission in play that are down.
int EnemiesDown() {
    game::MainGameMapController* map = game::MainGameMapController::Instance();
    int n = 0;
    if (map)
        for (auto& e : map->enemyAis)
            if (platform::vControlAI* ai = e ? e->Controller() : nullptr; ai && ai->isDead()) ++n;
    return n;
}

void KillPlayer() {
    game::GameController::Instance()->playerController()->vHealthController->SetCurrentHealth(0);
}

bool LoseShown() {
    game::UIMainManager* ui = game::UIMainManager::Instance();
    return ui && ui->LosePanel && ui->LosePanel->IsVisible();
}

TEST_F(BotInProcess, EachDeathIsRevivedOrStartedOverAsTheBotsOwnStreamChooses) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    engine_.Step();
    // A hunt (level 3): its lose screen offers the revive on every death.
    ASSERT_TRUE(game::GameManager::Instance() && Profile());
    Profile()->MaxLevel = 3;
    app::AutoplayBot bot(engine_, 20);
    auto stepUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine_.Step();
        return done();
    };
    ASSERT_TRUE(stepUntil(Playing, 1500));
    // Restarts on a mission's first death show the revive is a choice, not a rule.
    int revived = 0, restartedUnrevived = 0;
    bool revivedThisMission = false;
    for (int death = 0; death < 8 && (revived == 0 || restartedUnrevived == 0); ++death) {
        // One enemy down, so that a restarted mission shows as all of them standing again.
        game::MainGameMapController* map = game::MainGameMapController::Instance();
        ASSERT_TRUE(map && !map->enemyAis.empty() && map->enemyAis[0]->Controller());
        map->enemyAis[0]->Controller()->SetCurrentHealth(0);
        const int revives = bot.revives(), played = bot.missionsPlayed();
        KillPlayer();
        ASSERT_TRUE(stepUntil(LoseShown, 600)) << "death " << death;
        ASSERT_TRUE(stepUntil(Playing, 1500)) << "death " << death;
        if (bot.revives() > revives) {
            // The same mission plays on, with no result and the downed enemy still down.
            ++revived;
            EXPECT_FALSE(revivedThisMission) << "one revive a mission";
            EXPECT_EQ(bot.missionsPlayed(), played);
            EXPECT_GE(EnemiesDown(), 1);
            revivedThisMission = true;
        } else {
            // One loss, and the no-thanks starts the mission afresh.
            if (!revivedThisMission) ++restartedUnrevived;
            EXPECT_EQ(bot.missionsPlayed(), played + 1);
            EXPECT_EQ(EnemiesDown(), 0);
            revivedThisMission = false;
        }
    }
    EXPECT_GT(revived, 0);
    EXPECT_GT(restartedUnrevived, 0);
}

TEST_F(BotInProcess, ARatingRequestIsAnsweredWithLaterAndTheMissionGoesOn) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    app::AutoplayBot bot(engine_, 1);
    for (int i = 0; i < 1500 && !Playing(); ++i) engine_.Step();
    ASSERT_TRUE(Playing());
    game::RateUsPanel* rate = game::UIMainManager::Instance()->rateUsPanel.Get();
    rate->SetInfo();
    for (int i = 0; i < 120 && rate->IsVisible(); ++i) engine_.Step();
    EXPECT_FALSE(rate->IsVisible());
    for (int i = 0; i < 6000 && !platform::Application::isQuitting(); ++i) engine_.Step();
    EXPECT_EQ(bot.won(), 1);
}

// Steps until a mission the bot chose on the campaign list has loaded.
bool UntilMissionLoads(platform::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        game::GameController* gc = game::GameController::Instance();
        if (gc && gc->GetGameState() == game::GameState::InGame) return true;
    }
    return false;
}

// A visit to the shop from the main menu: owned guns (rifles, pistols, in enum order), gold and
// the rifle in hand; what is bought for how much, and the rifle in hand when the mission the
// bot chose next has loaded.
struct ShopCase {
    const char* what;
    std::vector<int> rifles, pistols;
    int gold;
    game::Rifle inHand;
    std::vector<std::string> bought;
    int spent;
    game::Rifle after;
};

class ShopVisit : public BotInProcess, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopVisit, BuysTheCheapestGunItCanPayAndKeepsAnAutomaticRifleInHand) {
    ASSERT_TRUE(ok_);
    const ShopCase& c = GetParam();
    platform::SceneManager::LoadScene(0);
    engine_.Step();
    game::PlayerProfiles* p = Profile();
    ASSERT_NE(p, nullptr);
    std::copy(c.rifles.begin(), c.rifles.end(), p->Rifles.begin());
    std::copy(c.pistols.begin(), c.pistols.end(), p->Pistols.begin());
    p->Gold = c.gold;
    p->rifleType = c.inHand;
    app::AutoplayBot bot(engine_, 1);
    ASSERT_TRUE(UntilMissionLoads(engine_, 3000));
    EXPECT_EQ(bot.bought(), c.bought);
    EXPECT_EQ(bot.goldPurchases(), c.spent);
    EXPECT_EQ(p->Gold, c.gold - c.spent);
    EXPECT_EQ(p->rifleType, c.after);
    EXPECT_TRUE(p->GetPistolnlock(game::Pistol::DE));
    EXPECT_FALSE(game::UIMainManager::Instance()->ShopPanel->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopVisit,
    ::testing::Values(ShopCase{"ThePistolAndNothingMore",
                               {},
                               {},
                               1300,
                               game::Rifle::MP7,
                               {"DE"},
                               900,
                               game::Rifle::MP7},
                      // The rifle bought last is in hand.
                      ShopCase{"TwoGunsInOneVisit",
                               {},
                               {},
                               2100,
                               game::Rifle::MP7,
                               {"DE", "AK47"},
                               2100,
                               game::Rifle::AK47},
                      // Bought, then the automatic rifle held before is equipped again.
                      ShopCase{"ASniperRifle",
                               {1, 0, 0, 1, 1, 0, 0, 1},
                               {0, 1},
                               3600,
                               game::Rifle::FAMAS,
                               {"AWM"},
                               3500,
                               game::Rifle::FAMAS}),
    [](const ::testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.what); });

TEST_F(BotInProcess, AWinThatPaysForAGunTakesTheBotHomeToTheShopBeforeTheNextMission) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    engine_.Step();
    // 150 short of the pistol: the first win pays it.
    Profile()->Gold = 750;
    app::AutoplayBot bot(engine_, 2);
    for (int i = 0; i < 12000 && !platform::Application::isQuitting(); ++i) engine_.Step();
    ASSERT_EQ(bot.missionsPlayed(), 2);
    EXPECT_EQ(bot.won(), 2) << "the level after the shop is played and won";
    EXPECT_EQ(bot.bought(), std::vector<std::string>{"DE"});
    EXPECT_EQ(Profile()->pistolType, game::Pistol::DE);
    // The screens' figures add up to the profile's gold.
    EXPECT_EQ(bot.goldRewards(), 2 * game::GameManager::Instance()->gameConfig.GoldReward);
    EXPECT_EQ(750 + bot.goldRewards() - bot.goldPurchases(), Profile()->Gold);
    EXPECT_EQ(Profile()->MaxLevel, 3);
}

TEST_F(BotInProcess, AGrenadeGoesFromTheGrenadeButtonAndTheGunComesBackToHand) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    engine_.Step();
    Profile()->MaxLevel = 3;
    app::AutoplayBot bot(engine_, 5);
    int i = 0;
    for (; i < 6000 && bot.grenadesThrown() == 0; ++i) engine_.Step();
    ASSERT_EQ(bot.grenadesThrown(), 1) << "no throw in " << i << " frames";
    EXPECT_EQ(Profile()->GrenadeCount, 0);
    EXPECT_EQ(game::UIMainManager::Instance()->ingameMainPanel->GrenadeCount->text, "0");
    EXPECT_NE(platform::GameObject::Find("ThrownGrenade"), nullptr) << "in flight";
    for (int k = 0; k < 10; ++k) engine_.Step();
    game::Weapon* inHand =
        game::GameController::Instance()->playerController()->vFPSWeaponManager->weaponInfo.Get();
    ASSERT_NE(inHand, nullptr);
    EXPECT_EQ(inHand->_weaponType, game::WeaponType::MP7);
}

}  // namespace
