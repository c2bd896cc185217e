#pragma once

#include <string>

#include "game/flow/services/session_port.h"
#include "platform/canvas/text.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "ui/base_ui.h"

namespace game {

class GameManager;
class ParticleAttractor;

// The win screen (scene lifetime): pays the mission's gold, or three times as much after a
// rewarded video, then moves on to the next level.
class WinPanel : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Text> goldBonusTxt;  // "+" and the reward
    platform::Ref<platform::Text> goldVideoTxt;  // "+" and three times the reward
    platform::Ref<platform::Transform> GoldImage;
    // The mission's figures in the card's middle: its time and the enemies taken down.
    platform::Ref<platform::Text> timeTxt, killsTxt;
    platform::Ref<game::GameManager> gameManager;
    SessionRef gc;
    bool alreadyClaim = false;  // this win's reward is paid
    int currentLevel = 0;       // the loader's level at the last Main win
    // The coin flight of the video reward (the screen manager's reward effect).
    platform::Ref<game::ParticleAttractor> coinFlight;

    // End of the player's victory sequence.
    void SetInfo();
    void OnNoThanks();
    void OnWatchVideo();
    void OnRewardComplete();
    void OnHome();
    void OnHIde();
    void OnOutAnimationFinish() override;

    // The figures' texts for a mission of `seconds` and `kills`.
    static std::string TimeText(float seconds);
    static std::string KillsText(int kills);

    // Builds the screen's layout on its object (the screen builder calls it once).
    void BuildLayout();

  private:
    platform::Routine IeSetWin();
    platform::Routine IeNextLevel();
    void LeaveToNextLevel();
};

}  // namespace game
