#pragma once

namespace platform {
class Component;
struct Sprite;
}  // namespace platform

namespace game {

struct RawLevelMainGame;

// The game's calls that go to one screen: the HUD, the mission bars, the result screens, the
// loading background, the menu. The screen manager implements it and binds itself when it is set
// up; the game reaches it through Hud(). News that several screens react to goes over the event
// bus instead.
class HudPort {
  public:
    virtual ~HudPort() = default;

    // The flow.
    virtual void HideMainMenu() = 0;
    virtual void ShowLoadingBg() = 0;
    // Hides the loading background's element with its animation.
    virtual void HideLoadingBgAnimated() = 0;
    // The in-game HUD resets itself for the way home.
    virtual void HudOnHome() = 0;
    // Resets the hostage timer and the bomb-defuse progress.
    virtual void ResetMissionBars() = 0;
    // Hands the level row to the in-game HUD.
    virtual void SetLevelInfo(const RawLevelMainGame& level) = 0;

    // The player.
    virtual void UpdateHealth(float currentHealth, float maxHealth) = 0;
    virtual void UpdateShield(float currentShield, float maxShield) = 0;
    virtual void GotHit() = 0;
    virtual void AnimationNade() = 0;
    virtual void UpdateGrenadeCount(int count) = 0;
    virtual void ShowNadeAdImage() = 0;
    virtual void StopAndResetBombCountdown() = 0;
    virtual void OnReive() = 0;
    virtual void HideIngamePanel() = 0;
    virtual void HideMissionProgress() = 0;
    virtual void ShowLose() = 0;
    virtual void ShowWin() = 0;
    // Both joystick objects on or off together.
    virtual void JoyStick(bool isShow) = 0;
    virtual void SetWinJoysticks() = 0;
    virtual void ResetJoystickMove() = 0;

    // The mission objectives. Entering reports whether the zone's bar is there to fill, leaving
    // the hostage zone whether the rescue completed.
    virtual bool EnterBombZone() = 0;
    virtual void LeaveBombZone() = 0;
    virtual bool EnterHostageZone() = 0;
    virtual bool LeaveHostageZone() = 0;

    // The shop.
    virtual void ShowCongratulation(const platform::Sprite& picture) = 0;
    virtual void AnimateGold() = 0;
};

// The screen manager's port while it is set up, else a port that does nothing (a bare test map,
// a session without its UI).
HudPort& Hud();
void BindHud(platform::Component* owner, HudPort* port);

}  // namespace game
