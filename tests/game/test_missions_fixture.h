#pragma once
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/services/game_manager.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/main_game_map_controller.h"
#include "game/player/player_controller.h"
#include "game/player/v_health_controller_override.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/tutorial_manager.h"
#include "platform/engine/time.h"
#include "screens_fixture.h"

namespace missions_test {

// The game booted to its screens, then one campaign level played up to the moment the mission
// tutorial is dismissed. The player cannot be hurt unless a test says so.
class MissionFixture : public screens_test::ScreensFixture {
  protected:
    void TearDown() override { platform::Time::SetTimeScale(1.f); }

    game::GameController* gc() const { return game::GameController::Instance(); }
    game::IngameMainPanel* hud() const { return ui_->ingameMainPanel.Get(); }
    game::MainGameMapController* map() const { return game::MainGameMapController::Instance(); }
    game::PlayerController* player() const { return gc()->playerController(); }
    game::GameConfig& config() const { return game::GameManager::Instance()->gameConfig; }
    game::PlayerProfiles* profile() const { return game::GameManager::Instance()->PlayerProfile(); }

    // Plays campaign level `level` (1-based) until the mission runs.
    bool Play(int level, bool immortal = true) {
        if (!ui_) ui_ = BootScreens();
        if (!ui_) return false;
        game::GameController* g = gc();
        g->CampaignItemLevelSelected = level;
        g->LoadLevel();
        if (!driver_.StepUntil([g] { return g->GetGameState() == game::GameState::InGame; }))
            return false;
        // The map hands its row to the HUD two frame ends after it started.
        startBombText_.clear();
        auto seen = [this] {
            if (startBombText_.empty() && hud()->bombCount) startBombText_ = hud()->bombCount->text;
        };
        if (!driver_.StepUntil([this, seen] {
                seen();
                return map() && hud()->rawLevelMainGame.LevelID != 0 && player();
            }))
            return false;
        // The tutorial card comes a second later and holds the clock until it is dismissed.
        if (!driver_.StepUntil(
                [seen] {
                    seen();
                    return platform::Time::timeScale() == 0.f;
                },
                5 * 60))
            return false;
        ui_->TutorialManager->Gotit();
        platform::Time::SetTimeScale(1.f);
        // An ad shown on the way in holds the game's clock while it is up.
        CloseAds();
        driver_.StepSeconds(0.5f);
        if (immortal && player() && player()->vHealthController)
            player()->vHealthController->isImmortal = true;
        return true;
    }

    // Every enemy of the map keeps still and holds fire.
    void FreezeEnemies() {
        for (auto& e : map()->enemyAis)
            if (e && e->Controller()) e->Controller()->customAction = true;
    }

    void Kill(game::EnemyAI* e) {
        platform::vDamage d;
        d.damageValue = 100000.f;
        e->Controller()->TakeDamage(&d);
    }

    // Moves the player's character to `p` (feet).
    void Teleport(const glm::vec3& p) {
        player()->transform()->SetPosition(p);
        driver_.Step(2);
    }

    game::UIMainManager* ui_ = nullptr;
    std::string startBombText_;  // the countdown as the mission started
};

}  // namespace missions_test
