/*
 * Plays the game's flow from start-up to missions and back, pressing real buttons in one test and
 * calling the session controller in others. A selected level is 1-based, while the loader's
 * CurrentLevel and the table rows are 0-based, and many checks turn on that difference. Loading a
 * map takes several frames, so the tests step until a state or scene changes before they read
 * results. Two tests stand outside the fixture: one needs damaged content, the other only the row
 * choice.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "ads/ad_manager.h"
#include "flow_fixture.h"
#include "game/flow/main_game_controller.h"
#include "game/missions/main_game_map_controller.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/ui_main_manager.h"
#include "platform/engine/time.h"
#include "platform/services/analytics_service.h"
#include "remote_config/remote_config_manager.h"

namespace {

using flow_test::FlowFixture;
using game::GameController;
using game::GameManager;
using game::GameState;
using game::GameType;
using game::MainGameController;
using game::MainGameMapController;
using platform::SceneManager;

// Helpers for starting a mission without going through the menu's buttons.
class SessionTest : public FlowFixture {
  protected:
    // Plays campaign level `selected` (1-based) from the menu and waits until the map is in.
    void Play(GameController* gc, int selected) {
        // The selection must be set before LoadLevel, which reads it: selecting 5 gives a
        // CurrentLevel of 4.
        gc->CampaignItemLevelSelected = selected;
        gc->LoadLevel(GameType::Main);
        WaitInGame(gc);
    }
    // The state goes back to PreGame first. After NextLevel it may still be InGame from the
    // mission just played, and the wait would then end at once, before the new map is in.
    void WaitInGame(GameController* gc) {
        gc->SetGameState(GameState::PreGame);
        ASSERT_TRUE(driver_.StepUntil([gc] { return gc->GetGameState() == GameState::InGame; }));
    }
    MainGameController* Loader(GameController* gc) { return gc->mainGamecontroller.Get(); }
};

TEST_F(SessionTest, FromTheLoadingSceneThroughTheMenusToTheFirstMissionAndBackHome) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    driver_.Step();
    LogOn();
    // The loading screen waits for remote configuration, then for the app-open ad.
    ASSERT_TRUE(driver_.StepUntil([] { return game::GameController::Instance() != nullptr; }));
    auto* remote = Korvex::RemoteConfig::RemoteConfigManager::Instance();
    ASSERT_NE(remote, nullptr);
    // In an ordinary start the fetch is over before the gameplay scene opens, unlike the case
    // where the loading screen gives up on it.
    EXPECT_EQ(remote->FetchStatus(), Korvex::RemoteConfig::RemoteFetchStatus::FetchFinish);
    ASSERT_NE(Korvex::Ads::AdManager::Instance(), nullptr);
    EXPECT_TRUE(Korvex::Ads::AdManager::Instance()->IsAppOpenAdsLoaded());
    GameController* gc = GameController::Instance();
    // CloseAds does nothing unless an ad is showing, so the start-up ad gets a second to appear.
    driver_.StepSeconds(1.f);
    CloseAds();
    LogOn();
    // The loading scene gave way to the gameplay scene; the persistent managers survived it.
    EXPECT_FALSE(SceneManager::GetSceneByName("Loading").isLoaded);
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The flag is set while loading and cleared once the game is reached; the quitting tests below
    // depend on both states.
    EXPECT_FALSE(GameManager::Instance()->IsStuck);
    game::UIMainManager* ui = game::UIMainManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->mainMenuUI->IsVisible());
    EXPECT_EQ(gc->GetGameState(), GameState::PreGame);
    // The menu's camera, light and preview stand are switched as a group: on in the menu, off in a
    // mission, on again after going home.
    EXPECT_TRUE(gc->mainCamera->activeSelf() && gc->light->activeSelf() &&
                gc->playerShopManager->activeSelf());

    ASSERT_TRUE(driver_.PressButton("UIMainManager/MainMenuPanelCanvas/MainMenuPanel/GameItem0"));
    // Gives the campaign panel time to open before its visibility is checked and its button
    // pressed.
    driver_.StepSeconds(0.6f);
    ASSERT_TRUE(ui->CampaignPanel->IsVisible());
    ASSERT_TRUE(driver_.PressButton(
        "UIMainManager/CampaignPanelCanvas/CampaignPanel/Scroll/Content/Level1/Button"));
    ASSERT_TRUE(driver_.StepUntil([gc] { return gc->GetGameState() == GameState::InGame; }));
    EXPECT_EQ(gc->CampaignItemLevelSelected, 1);
    // The first mission has no earlier map to leave, and the loader logs that.
    EXPECT_TRUE(driver_.LogContains("currentMap is empty!"));
    EXPECT_TRUE(SceneManager::GetSceneByName("MainGame_1").isLoaded);
    MainGameMapController* map = MainGameMapController::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Loader(gc)->currentMap, "MainGame_1");
    // The same level in its two numberings: 1 as selected and as LevelID, 0 as CurrentLevel.
    EXPECT_EQ(Loader(gc)->CurrentLevel, 0);
    EXPECT_EQ(map->rawLevelMainGame.LevelID, 1);
    // Negating the OR requires all three to be off; one left on is enough to fail.
    EXPECT_FALSE(gc->mainCamera->activeSelf() || gc->light->activeSelf() ||
                 gc->playerShopManager->activeSelf());
    ASSERT_NE(gc->playerController(), nullptr);
    // The session controller must hold the player of the loaded map, not one of its own.
    EXPECT_EQ(gc->playerController(), map->playerController.Get());
    driver_.Step(3);
    // On the spawn point (the character settles onto the ground under its own gravity).
    const glm::vec3 spawn = map->playerTrans->position();
    EXPECT_LT(glm::distance(gc->playerController()->transform()->position(), spawn), 0.1f);
    EXPECT_EQ(gc->ExplosionShakeReference(), gc->playerController()->transform()->position());
    // The death and victory view frames the player's centre point.
    gc->cameraController()->SetInfo();
    EXPECT_EQ(gc->cameraController()->virtualCamera->follow.Get(),
              gc->playerController()->centerTrans.Get());
    // Releases the follow target again, so the rest of the mission does not run with the death and
    // victory view.
    gc->cameraController()->SetTarget(nullptr);

    // Read from the data folder while the game is still running, so the event must already have
    // been written to disk.
    const std::string analytics = ReadFile("analytics.jsonl");
    EXPECT_NE(analytics.find("\"play_level\""), std::string::npos) << analytics;
    auto plays = platform::AnalyticsService::Get().EventsNamed("play_level");
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_EQ(plays[0].parameters.size(), 2u);
    EXPECT_EQ(plays[0].parameters[0].name, "game");
    EXPECT_EQ(std::get<std::string>(plays[0].parameters[0].value), "Main");
    EXPECT_EQ(plays[0].parameters[1].name, "level");
    // Analytics gets the 0-based level as text, so the first level is "0".
    EXPECT_EQ(std::get<std::string>(plays[0].parameters[1].value), "0");

    // The mission's tutorial, then the HUD's pause button.
    driver_.StepSeconds(1.5f);
    ASSERT_TRUE(
        driver_.PressButton("UIMainManager/TutorialManagerCanvas/TutorialManager/Card/GotitBtn"));
    driver_.StepSeconds(0.5f);
    ASSERT_TRUE(
        driver_.PressButton("UIMainManager/IngameMainPanelCanvas/IngameMainPanel/PauseBtn"));
    driver_.StepSeconds(0.6f);
    ASSERT_TRUE(driver_.PressButton("UIMainManager/PausePanelCanvas/PausePanel/Card/HomeBtn"));
    // PreGame at once, before the map has gone.
    EXPECT_EQ(gc->GetGameState(), GameState::PreGame);
    // The player is let go at once too, although its scene is still loaded for some frames.
    EXPECT_EQ(gc->playerController(), nullptr);
    ASSERT_TRUE(
        driver_.StepUntil([] { return !SceneManager::GetSceneByName("MainGame_1").isLoaded; }));
    driver_.StepSeconds(1.f);
    // With the scene gone, neither the shared controller nor the loader's map name may remain, or
    // the next mission would start from stale state.
    EXPECT_EQ(MainGameMapController::Instance(), nullptr);
    EXPECT_TRUE(Loader(gc)->currentMap.empty());
    // Back at the main menu with its models, the menu camera and light and the preview stand.
    EXPECT_TRUE(ui->mainMenuUI->IsVisible());
    EXPECT_TRUE(ui->mainMenuUI->modelChar->activeSelf());
    EXPECT_TRUE(gc->mainCamera->activeSelf() && gc->light->activeSelf() &&
                gc->playerShopManager->activeSelf());
    // The main camera has to be the menu's again now that the map's camera is gone.
    EXPECT_EQ(platform::Camera::main(), gc->mainCamera->GetComponent<platform::Camera>());
}

TEST_F(SessionTest, NextLevelRecordsProgressOnlyForTheNewestOpenLevel) {
    ASSERT_TRUE(ok_);
    GameController* gc = Boot();
    ASSERT_NE(gc, nullptr);
    game::PlayerProfiles* profile = GameManager::Instance()->PlayerProfile();
    struct Case {
        // The newest open level is completed + 1. With 4 completed, finishing 5 raises the count
        // to 5 and MaxLevel by one, then loads index 5. Finishing 2 changes neither and loads
        // index 2. In both cases the selection moves on by one.
        int completed, selected;
        int completedAfter, maxLevelGain, loadedLevel;  // loadedLevel: 0-based
    } cases[] = {
        {4, 5, 5, 1, 5},  // just finished the newest open level
        {4, 2, 4, 0, 2},  // replayed an older one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        profile->GameLevels[0] = c.completed;
        // The profile is shared by the cases and the first one raises MaxLevel, so the gain is
        // checked and not the total.
        const int maxBefore = profile->MaxLevel;
        Play(gc, c.selected);
        gc->NextLevel();
        EXPECT_EQ(profile->GetGameLevel(GameType::Main), c.completedAfter);
        EXPECT_EQ(profile->MaxLevel, maxBefore + c.maxLevelGain);
        EXPECT_EQ(gc->CampaignItemLevelSelected, c.selected + 1);
        // NextLevel only starts the load, so the loader's numbers are read after the map is in.
        WaitInGame(gc);
        EXPECT_EQ(Loader(gc)->CurrentLevel, c.loadedLevel);
        // Within the table the row in use is the level itself; the two part only beyond its end.
        EXPECT_EQ(Loader(gc)->lv, c.loadedLevel);
    }
}

TEST_F(SessionTest, EveryMissionReloadsItsMapAndLevelsBeyondTheTableReplayFromTheSixthRow) {
    ASSERT_TRUE(ok_);
    GameController* gc = Boot();
    ASSERT_NE(gc, nullptr);
    const int rows = int(GameManager::Instance()->mainGameData.rawLevelMainGames.size());

    Play(gc, 1);
    // An id is kept instead of the pointer, since a new controller could be given the address of
    // the destroyed one.
    const uint32_t firstMap = MainGameMapController::Instance()->InstanceId();
    // Home and the same level again: a fresh map scene with a fresh controller and player.
    gc->OnHome();
    // The menu camera coming back on marks the end of the return home; playing earlier would
    // overlap with it.
    ASSERT_TRUE(driver_.StepUntil([gc] { return gc->mainCamera->activeSelf(); }));
    Play(gc, 1);
    EXPECT_NE(MainGameMapController::Instance()->InstanceId(), firstMap);
    EXPECT_NE(gc->playerController(), nullptr);

    // Past the table: CurrentLevel keeps the request and analytics reports it.
    platform::AnalyticsService::Get().Reset();
    // One past the last level. With 30 rows this selects 31, CurrentLevel is 30, the row is drawn
    // from 5 to 29 and analytics reports "30".
    Play(gc, rows + 1);
    EXPECT_EQ(Loader(gc)->CurrentLevel, rows);
    EXPECT_GE(Loader(gc)->lv, 5);
    EXPECT_LT(Loader(gc)->lv, rows);
    auto plays = platform::AnalyticsService::Get().EventsNamed("play_level");
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(std::get<std::string>(plays.back().parameters[1].value), std::to_string(rows));
}

// Uses its own engine because the fixture would already have set the game up from good content. It
// works on a copy of the assets, so the real ones stay untouched.
TEST(StartUpTest, DamagedContentStopsStartUpWithOneMessageAndRegistersNothing) {
    namespace fs = std::filesystem;
    platform::Engine engine(flow_test::Quiet());
    const fs::path dir = fs::temp_directory_path() / "bp_flow_bad_assets";
    // Clears what an interrupted run may have left, so the copy starts from nothing.
    fs::remove_all(dir);
    fs::copy(BP_ASSETS_DIR, dir, fs::copy_options::recursive);
    {
        // A level on a map that has no file.
        std::ifstream in(dir / "data" / "level_table.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The comma is part of the search so that ids such as 10 or 12 do not match. The text
        // found is 11 characters long, the length replaced below.
        const size_t at = text.find("\"MapId\": 1,");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 11, "\"MapId\": 99,");
        // The temporary stream closes at the end of this statement, so the changed table is on
        // disk before set-up reads it.
        std::ofstream(dir / "data" / "level_table.json") << text;
    }
    std::string error;
    EXPECT_FALSE(game::SetUpGame(dir.string(), error));
    // The message has to name both the file and the field, so that whoever edits the content can
    // find the mistake.
    EXPECT_NE(error.find("level_table.json"), std::string::npos) << error;
    EXPECT_NE(error.find("MapId"), std::string::npos) << error;
    // One scene from the start and one map scene stand for the whole list: a failed set-up must
    // leave none of it half registered.
    EXPECT_FALSE(SceneManager::IsRegistered("Loading"));
    EXPECT_FALSE(SceneManager::IsRegistered("MainGame_1"));
    EXPECT_EQ(game::LoadedGameData(), nullptr);
    fs::remove_all(dir);
}

TEST(LevelRowTest, LevelsInsideTheTableUseTheirRowAndLaterOnesDrawFromRowFiveOn) {
    platform::Engine engine(flow_test::Quiet());
    EXPECT_EQ(MainGameController::PickRow(0, 30), 0);
    EXPECT_EQ(MainGameController::PickRow(29, 30), 29);
    std::set<int> seen;
    // Asks for levels 30 to 36, all beyond a table of 30 rows. An even draw would give each of the
    // 25 rows about 80 hits in 2000 tries, so a row missing by chance is very unlikely.
    for (int i = 0; i < 2000; ++i) {
        const int row = MainGameController::PickRow(30 + i % 7, 30);
        ASSERT_GE(row, 5);
        ASSERT_LE(row, 29);
        seen.insert(row);
    }
    EXPECT_EQ(seen.size(), 25u);  // every row from 5 to 29 comes up
    // A table too short for the replay range never reads past its end.
    EXPECT_EQ(MainGameController::PickRow(9, 4), 3);
}

TEST_F(SessionTest, QuittingBeforeTheGameplaySceneRecordsAStuckLoadAndSavesTheProfile) {
    ASSERT_TRUE(ok_);
    platform::SceneManager::LoadScene(0);
    // Long enough for analytics to be ready, too short for the app-open ad.
    driver_.StepSeconds(0.7f);
    // Confirms that the quit below falls inside the loading stage; otherwise the test would not
    // cover a stuck load.
    ASSERT_EQ(GameController::Instance(), nullptr);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->IsStuck);
    GameManager::Instance()->PlayerProfile()->Gold = 321;
    // Shutting down stands for the player quitting. The event and the saved gold are read
    // afterwards, so both must have been recorded during this call. The fixture's destructor shuts
    // the engine down again.
    engine_.Shutdown();
    auto events = platform::AnalyticsService::Get().EventsNamed("game_loading");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "failt");
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Gold"), 321);
}

// The counterpart of the test above: once the gameplay scene has started, the same shutdown must
// not report a failed load.
TEST_F(SessionTest, QuittingFromTheMenuSendsNoStuckEvent) {
    ASSERT_TRUE(ok_);
    ASSERT_NE(Boot(), nullptr);
    engine_.Shutdown();
    EXPECT_TRUE(platform::AnalyticsService::Get().EventsNamed("game_loading").empty());
}

}  // namespace
