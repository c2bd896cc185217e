#include "game/flow/services/hud_port.h"

#include "game/flow/services/port_ref.h"

namespace game {
namespace {

// The port of a session without screens (a bare test map): every call does nothing.
class NoHud final : public HudPort {
  public:
    void HideMainMenu() override {}
    void ShowLoadingBg() override {}
    void HideLoadingBgAnimated() override {}
    void HudOnHome() override {}
    void ResetMissionBars() override {}
    void SetLevelInfo(const RawLevelMainGame&) override {}
    void UpdateHealth(float, float) override {}
    void UpdateShield(float, float) override {}
    void GotHit() override {}
    void AnimationNade() override {}
    void UpdateGrenadeCount(int) override {}
    void ShowNadeAdImage() override {}
    void StopAndResetBombCountdown() override {}
    void OnReive() override {}
    void HideIngamePanel() override {}
    void HideMissionProgress() override {}
    void ShowLose() override {}
    void ShowWin() override {}
    void JoyStick(bool) override {}
    void SetWinJoysticks() override {}
    void ResetJoystickMove() override {}
    bool EnterBombZone() override { return false; }
    void LeaveBombZone() override {}
    bool EnterHostageZone() override { return false; }
    bool LeaveHostageZone() override { return false; }
    void ShowCongratulation(const platform::Sprite&) override {}
    void AnimateGold() override {}
};

NoHud noHud;             // stateless: every call does nothing
PortRef<HudPort> bound;  // the screen manager set up; lapses when it is destroyed
}  // namespace

HudPort& Hud() {
    if (HudPort* port = bound.Get()) return *port;
    return noHud;
}

void BindHud(platform::Component* owner, HudPort* port) {
    bound = PortRef<HudPort>(owner, port);
}

}  // namespace game
