#pragma once

#include <functional>

#include "game/flow/services/hud_port.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "ui/ui_manager_singleton.h"

namespace game {

class BarPanelLeft;
class C4Progress;
class CampaignPanel;
class CommingSoonPanel;
class ConglatulationPanel;
class ControlsPanel;
class HostageTime;
class IngameMainPanel;
class LoadingBgPanel;
class LosePanel;
class MainMenuPanel;
class NetworkErrorPanel;
class PausePanel;
class RateUsPanel;
class SettingPanel;
class ShopPanel;
class TutorialManager;
class WinPanel;

// The gameplay scene's one screen manager (scene lifetime): every screen, the two joystick
// areas and the pool of dimming backgrounds. Shows the main menu when the scene opens and
// checks network reachability every frame. The game reaches its screens through it as their
// HudPort; a missing screen skips the call.
class UIMainManager : public Korvex::UI::UIManagerSingleton<UIMainManager>, public HudPort {
  public:
    // The movement stick's object and the look area's object, switched together.
    platform::Ref<platform::GameObject> joystickMove;
    platform::Ref<platform::GameObject> joystickLook;
    // Extra re-centring of the movement stick, for a stick that is not an OnScreenJoystick on
    // joystickMove's object (that one is re-centred anyway).
    std::function<void()> resetJoystickMove;
    // Spawns the flying-coins reward effect (the win screen's).
    platform::Ref<platform::GameObject> ParticleAttractorManager;

    platform::Ref<RateUsPanel> rateUsPanel;
    platform::Ref<MainMenuPanel> mainMenuUI;
    platform::Ref<game::SettingPanel> SettingPanel;
    platform::Ref<game::TutorialManager> TutorialManager;
    platform::Ref<LoadingBgPanel> loadingBgPanel;
    platform::Ref<IngameMainPanel> ingameMainPanel;
    platform::Ref<PausePanel> pausePanel;
    platform::Ref<game::ShopPanel> ShopPanel;
    platform::Ref<BarPanelLeft> barPanelLeft;
    platform::Ref<game::LosePanel> LosePanel;
    platform::Ref<game::WinPanel> WinPanel;
    platform::Ref<ConglatulationPanel> conglatulationPanel;
    platform::Ref<NetworkErrorPanel> networkErrorPanel;
    platform::Ref<game::CampaignPanel> CampaignPanel;
    platform::Ref<game::CommingSoonPanel> CommingSoonPanel;
    platform::Ref<game::C4Progress> C4Progress;
    platform::Ref<game::HostageTime> HostageTime;
    // The controls screen, reached from the settings (desktop bindings).
    platform::Ref<game::ControlsPanel> controlsPanel;

    // Both joystick objects on or off together.
    void JoyStick(bool isShow) override;
    void SetStartGame() { JoyStick(true); }
    void SetDisiableJoystick() { JoyStick(false); }
    // Re-centres the stick, then switches the look area and the stick off.
    void SetWin();
    // Re-centres the stick and switches only the stick off.
    void SetLoseCameraDetected();
    void ResetC4();
    void ResetHostageTime();
    // Completion of the defuse and rescue bars: the current player wins.
    void ActionC4ProgressComplete();
    void ActionSaveHostageProgressComplete();
    void PlayerSoundMainMenu() {}
    void CallbackMusic() {}

    // HudPort.
    void HideMainMenu() override;
    void ShowLoadingBg() override;
    void HideLoadingBgAnimated() override;
    void HudOnHome() override;
    void ResetMissionBars() override;
    void SetLevelInfo(const RawLevelMainGame& level) override;
    void UpdateHealth(float currentHealth, float maxHealth) override;
    void UpdateShield(float currentShield, float maxShield) override;
    void GotHit() override;
    void AnimationNade() override;
    void UpdateGrenadeCount(int count) override;
    void ShowNadeAdImage() override;
    void StopAndResetBombCountdown() override;
    void OnReive() override;
    void HideIngamePanel() override;
    void HideMissionProgress() override;
    void ShowLose() override;
    void ShowWin() override;
    void SetWinJoysticks() override { SetWin(); }
    void ResetJoystickMove() override;
    bool EnterBombZone() override;
    void LeaveBombZone() override;
    bool EnterHostageZone() override;
    bool LeaveHostageZone() override;
    void ShowCongratulation(const platform::Sprite& picture) override;
    void AnimateGold() override;

    void Start() override;
    void Update() override;

  protected:
    // The manager binds itself as the game's HUD port when it is set up.
    void Init() override;

  private:
    void RecenterJoystickMove();
    platform::Routine IeStart();
};

}  // namespace game
