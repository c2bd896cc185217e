#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/object.h"
#include "platform/engine/test_driver.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace game {
class LosePanel;
class vFSPShotDirectionControl;
class ShopPanel;
class WinPanel;
}  // namespace game

namespace app {

// Plays missions from the main menu on through what a player has: taps on the buttons, a
// finger on the movement stick, a finger dragging the look area, a finger held on the fire
// button. Between frames it reads the screen the game shows and the world around the player
// (where enemies stand, whether one is in the line of sight, the path over the navigation
// mesh) to choose the next inputs. Quits the application after `missions` results.
//
// Its choices that are not forced by the screen (whether to take the revive) come from a
// stream of its own, seeded from the shared generator's seed, so a run is repeatable and the
// game's own random draws are the same with or without the bot.
class AutoplayBot final : public platform::EngineSystem {
  public:
    AutoplayBot(platform::Engine& engine, int missions);
    ~AutoplayBot() override;

    int SystemOrder() const override { return 1000; }
    void PollEvents() override;
    void EndOfFrame() override;

    // The run so far, as the --report document has it.
    nlohmann::json Report() const;
    int missionsPlayed() const { return won_ + lost_; }
    int won() const { return won_; }
    // Deaths answered with the revive video, and grenades thrown, so far.
    int revives() const { return revives_; }
    int grenadesThrown() const { return grenades_; }
    // Gold the win screens paid and the shop charged, as the bot saw it on the screens.
    int goldRewards() const { return rewards_; }
    int goldPurchases() const { return purchases_; }
    const std::vector<std::string>& bought() const { return bought_; }

  private:
    enum class Finger : int { Move = 11, Look = 12, Fire = 13 };
    void Decide();
    // One frame of a mission, in the steps a player takes: read the scene, spend the frame on
    // a grenade throw if one is due, plan the route, turn the view, shoot, walk.
    struct MissionView;
    struct Route;
    struct AimError;
    void PlayMission();
    bool Observe(MissionView& view);
    // True when the frame went to taking, throwing or putting away a grenade.
    bool TakeGrenadeTurn(const MissionView& view);
    Route PlanRoute(const MissionView& view);
    AimError Look(const MissionView& view, const Route& route);
    void Shoot(const MissionView& view, const AimError& aim);
    void Walk(const MissionView& view, const Route& route, const AimError& aim);
    void AnswerWin(game::WinPanel* win);
    void AnswerLose(game::LosePanel* lose);
    void VisitShop(game::ShopPanel* shop);
    // Brings a gun to the shop's stage: its family's tab, then its tile. True once it is the
    // gun on show with the button `action` offered; otherwise it pressed what comes first.
    bool StageInShop(game::ShopPanel* shop, bool rifle, int kind, const char* action);
    // A weapon the shop sells for gold that the player does not own and can pay now.
    bool CanBuyWeapon() const;
    void Tap(platform::GameObject* go);
    bool Press(platform::GameObject* panel, const char* name);
    void ReleaseAll();
    void Record(bool won);
    // Uniform in [0, 1) from the bot's own stream.
    double NextRandom();

    platform::TestDriver driver_;
    int target_;
    uint64_t random_;  // state of the bot's own stream (process lifetime)
    int won_ = 0, lost_ = 0;
    std::map<std::string, int> wonByMode_, lostByMode_;
    int goldStart_ = -1, goldEnd_ = 0;
    int rewards_ = 0, purchases_ = 0;
    std::vector<std::string> bought_;
    int revives_ = 0, grenades_ = 0;
    int64_t frames_ = 0;
    int cooldown_ = 0;      // frames to wait before the next screen action
    int losses_ = 0;        // in a row on the current level
    bool revived_ = false;  // the revive of the current mission is spent
    // The revive choice for the lose screen on show; drawn once when it opens.
    bool loseDrawn_ = false, wantRevive_ = false;
    bool resultSeen_ = false;
    bool claimPending_ = false;  // a win whose reward is not taken yet
    // The shop is due: the next mission is left through the pause screen's home, and the main
    // menu opens the shop instead of the campaign (until nothing more is bought).
    bool shopDue_ = false;
    bool shopBroken_ = false;  // a visit did not finish: no more shopping this run
    int shopActions_ = 0;      // presses in the shop this visit, a guard against a stuck screen
    int restoreRifle_ = -1;    // the rifle to equip again after buying a sniper rifle; -1 none
    // Grenade throw in progress: 0 none, 1 the grenade is being taken and aimed, 2 the fire
    // finger is down; frames spent on it, so a throw that cannot happen is given up.
    int throwStage_ = 0, throwFrames_ = 0;
    int throwRest_ = 0;  // frames before another try after a throw that did not come
    int throwHold_ = 0;  // frames the bot holds its ground after a throw, clear of the blast
    bool moveDown_ = false, lookDown_ = false, fireDown_ = false;
    float lookX_ = 0, lookY_ = 0;
    float moveX0_ = 0, moveY0_ = 0;
    std::vector<uint32_t> frameBins_;  // frames by simulation cost, for the percentiles
    int64_t timedFrames_ = 0;
    double scaleSum_ = 0, minScale_ = 1;  // of the world's render scale over the timed frames
    std::chrono::steady_clock::time_point frameStart_{};
    // The gun whose shot ray the bot sees along: the one in hand, else the last one held.
    platform::Ref<game::vFSPShotDirectionControl> sight_;
    int stuckFrames_ = 0;
    float lastDistance_ = 0;
    int strafe_ = 0;
};

}  // namespace app
