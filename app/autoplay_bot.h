#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/test_driver.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace app {

// Plays missions from the main menu on through what a player has: taps on the buttons, a
// finger on the movement stick, a finger dragging the look area, a finger held on the fire
// button. Between frames it reads the screen the game shows and the world around the player
// (where enemies stand, whether one is in the line of sight, the path over the navigation
// mesh) to choose the next inputs. Quits the application after `missions` results.
class AutoplayBot final : public platform::EngineSystem {
  public:
    AutoplayBot(platform::Engine& engine, int missions);
    ~AutoplayBot() override;

    int SystemOrder() const override { return 1000; }
    void PollEvents() override;
    void EndOfFrame() override;

    // The run so far as the --report JSON document.
    std::string ReportJson() const;
    int missionsPlayed() const { return won_ + lost_; }
    int won() const { return won_; }

  private:
    enum class Finger : int { Move = 11, Look = 12, Fire = 13 };
    void Decide();
    void PlayMission();
    void Tap(platform::GameObject* go);
    bool Press(platform::GameObject* panel, const char* name);
    void ReleaseAll();
    void Record(bool won);

    platform::TestDriver driver_;
    int target_;
    int won_ = 0, lost_ = 0;
    std::map<std::string, int> wonByMode_, lostByMode_;
    int goldStart_ = -1, goldEnd_ = 0;
    int64_t frames_ = 0;
    int cooldown_ = 0;      // frames to wait before the next screen action
    int losses_ = 0;        // in a row on the current level
    bool revived_ = false;  // the revive of the current mission is spent
    bool resultSeen_ = false;
    bool claimPending_ = false;  // a win whose reward is not taken yet
    bool moveDown_ = false, lookDown_ = false, fireDown_ = false;
    float lookX_ = 0, lookY_ = 0;
    float moveX0_ = 0, moveY0_ = 0;
    std::vector<double> frameMs_;
    std::chrono::steady_clock::time_point frameStart_{};
    int stuckFrames_ = 0;
    float lastDistance_ = 0;
    int strafe_ = 0;
};

}  // namespace app
