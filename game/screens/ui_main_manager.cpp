/*
 * Passes the game's HUD calls on to the screens held here and carries a finished mission bar back
 * to the player. Init binds the manager as the HUD, and Start runs a routine that fills the main
 * menu, asks for ads, hooks up the two bars and leaves the joysticks off. Entering or leaving a
 * mission zone goes to the matching bar, and when that bar completes, its listener ends in the
 * player's OnWin. Update drives the network error panel apart from that flow.
 */
#include "game/screens/ui_main_manager.h"

#include "ads/ad_manager.h"
#include "game/flow/services/session_port.h"
#include "game/player/player_controller.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/c4_progress.h"
#include "game/screens/conglatulation_panel.h"
#include "game/screens/hostage_time.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/lose_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/network_error_panel.h"
#include "game/screens/win_panel.h"
#include "platform/engine/application.h"
#include "platform/input/on_screen_joystick.h"

namespace game {

void UIMainManager::Init() {
    UIManagerSingleton::Init();
    BindHud(this, this);
}

void UIMainManager::Start() {
    StartCoroutine(IeStart());
}

// Works in two stages: the menu, the ads and the bar listeners are set up before the wait, and the
// joysticks go off at the end of the frame, so they keep their state for the rest of the frame in
// which the scene starts.
platform::Routine UIMainManager::IeStart() {
    mainMenuUI->SetInfo();
    if (auto* ads = Korvex::Ads::AdManager::Instance()) {
        ads->ShowAppOpenAds("mainmenu_start", nullptr);
        ads->ShowBanner();
    }
    // The listeners are stored in the bars, so they hold a checked reference instead of a bare
    // this; a bar completing after the manager is gone then does nothing.
    platform::Ref<UIMainManager> self(this);
    if (C4Progress)
        C4Progress->actionComplete.AddListener([self] {
            if (self) self->ActionC4ProgressComplete();
        });
    if (HostageTime)
        HostageTime->actionComplete.AddListener([self] {
            if (self) self->ActionSaveHostageProgressComplete();
        });
    co_await platform::WaitForEndOfFrame{};
    SetDisiableJoystick();
}

// One of the two panel calls is made on every frame, not just when reachability changes, so
// SetShow and SetHide must both bear being repeated.
void UIMainManager::Update() {
    if (platform::Application::internetReachability() !=
        platform::NetworkReachability::NotReachable)
        networkErrorPanel->SetHide();
    else
        networkErrorPanel->SetShow();
}

void UIMainManager::JoyStick(bool isShow) {
    joystickMove->SetActive(isShow);
    joystickLook->SetActive(isShow);
}

// The component and the hook are independent: either, both or neither may run. Callers do this
// before switching the stick's object off, so a stick held over at the end of a mission does not
// come back still pushed.
void UIMainManager::RecenterJoystickMove() {
    if (auto* stick = joystickMove->GetComponent<platform::OnScreenJoystick>()) stick->Recenter();
    if (resetJoystickMove) resetJoystickMove();
}

void UIMainManager::SetWin() {
    RecenterJoystickMove();
    joystickLook->SetActive(false);
    joystickMove->SetActive(false);
}

// Unlike SetWin, this leaves the look area as it was.
void UIMainManager::SetLoseCameraDetected() {
    RecenterJoystickMove();
    joystickMove->SetActive(false);
}

// A player taken out of the volume by a restart or by going home never left it: the bar of the
// last mission would stay on the screen over the next one, so it is hidden here too.
void UIMainManager::ResetC4() {
    C4Progress->ResetProcess();
    C4Progress->OnHide();
}

void UIMainManager::ResetHostageTime() {
    HostageTime->ResetProcess();
    HostageTime->OnHide();
}

// Reached from the bar's listener, and needs a current session with a player controller, since
// neither is checked here.
void UIMainManager::ActionC4ProgressComplete() {
    SessionPort::Current()->playerController()->OnWin();
}

void UIMainManager::ActionSaveHostageProgressComplete() {
    SessionPort::Current()->playerController()->OnWin();
}

// The HudPort: each call goes to its one screen, skipped when that screen is absent.
void UIMainManager::HideMainMenu() {
    mainMenuUI->Hide();
}
void UIMainManager::ShowLoadingBg() {
    loadingBgPanel->Show();
}
void UIMainManager::HideLoadingBgAnimated() {
    loadingBgPanel->UiElement()->Hide(false);
}
void UIMainManager::HudOnHome() {
    ingameMainPanel->OnHome();
}
// Both bars are reset whichever mode was played, so the caller need not know which one was in use.
void UIMainManager::ResetMissionBars() {
    ResetHostageTime();
    ResetC4();
}
void UIMainManager::SetLevelInfo(const RawLevelMainGame& level) {
    ingameMainPanel->SetInfo(level);
}
void UIMainManager::UpdateHealth(float currentHealth, float maxHealth) {
    if (auto* h = ingameMainPanel.Get()) h->UpdateHealth(currentHealth, maxHealth);
}
void UIMainManager::UpdateShield(float currentShield, float maxShield) {
    if (auto* h = ingameMainPanel.Get()) h->UpdateShield(currentShield, maxShield);
}
void UIMainManager::GotHit() {
    if (auto* h = ingameMainPanel.Get()) h->GotHit();
}
void UIMainManager::AnimationNade() {
    if (auto* h = ingameMainPanel.Get()) h->AnimationNade();
}
void UIMainManager::UpdateGrenadeCount(int count) {
    if (auto* h = ingameMainPanel.Get()) h->UpdateGrenadeCount(count);
}
// The image is a part of the in-game panel that may itself be unset, hence the second check after
// the panel's own.
void UIMainManager::ShowNadeAdImage() {
    if (auto* h = ingameMainPanel.Get(); h && h->AdImage) h->AdImage->SetActive(true);
}
void UIMainManager::StopAndResetBombCountdown() {
    if (auto* h = ingameMainPanel.Get()) h->StopAndResetBombCountdown();
}
void UIMainManager::OnReive() {
    if (auto* h = ingameMainPanel.Get()) h->OnReive();
}
void UIMainManager::HideIngamePanel() {
    if (auto* h = ingameMainPanel.Get()) h->Hide();
}
// Takes the bars off the screen without calling ResetProcess; ResetMissionBars is the call that
// also clears their progress.
void UIMainManager::HideMissionProgress() {
    if (C4Progress) C4Progress->OnHide();
    if (HostageTime) HostageTime->OnHide();
}
void UIMainManager::ShowLose() {
    if (LosePanel) LosePanel->SetInfo();
}
void UIMainManager::ShowWin() {
    if (WinPanel) WinPanel->SetInfo();
}
// Runs just the extra hook, whereas RecenterJoystickMove also re-centres the OnScreenJoystick
// component.
void UIMainManager::ResetJoystickMove() {
    if (resetJoystickMove) resetJoystickMove();
}
// The result tells the caller whether there is a bar to take the zone: false means that nothing
// was started.
bool UIMainManager::EnterBombZone() {
    if (!C4Progress) return false;
    C4Progress->OnEnter();
    return true;
}
void UIMainManager::LeaveBombZone() {
    if (C4Progress) C4Progress->OnLeave();
}
bool UIMainManager::EnterHostageZone() {
    if (!HostageTime) return false;
    HostageTime->OnEnter();
    return true;
}
// False has two meanings here: there is no bar, or the bar's own OnLeave returned false.
bool UIMainManager::LeaveHostageZone() {
    return HostageTime && HostageTime->OnLeave();
}
void UIMainManager::ShowCongratulation(const platform::Sprite& picture) {
    if (conglatulationPanel) conglatulationPanel->SetInfo(picture);
}
void UIMainManager::AnimateGold() {
    if (barPanelLeft) barPanelLeft->GoldTextAnim();
}

}  // namespace game
