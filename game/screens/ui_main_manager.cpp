#include "game/screens/ui_main_manager.h"

#include "ads/ad_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/screen_hooks.h"
#include "game/player/player_controller.h"
#include "game/screens/c4_progress.h"
#include "game/screens/hostage_time.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/network_error_panel.h"
#include "platform/engine/application.h"
#include "platform/input/on_screen_joystick.h"

namespace game {

void UIMainManager::Init() {
    UIManagerSingleton<UIMainManager>::Init();
    // The flow reaches the screens through these hooks, so it builds without the UI.
    ScreenHooks& hooks = ScreenHooks::Current();
    hooks.hideMainMenu = [] {
        if (auto* m = Instance()) m->mainMenuUI->Hide();
    };
    hooks.showLoadingBg = [] {
        if (auto* m = Instance()) m->loadingBgPanel->Show();
    };
    hooks.hideLoadingBgAnimated = [] {
        if (auto* m = Instance()) m->loadingBgPanel->UiElement()->Hide(false);
    };
    hooks.hudOnHome = [] {
        if (auto* m = Instance()) m->ingameMainPanel->OnHome();
    };
    hooks.resetMissionBars = [] {
        if (auto* m = Instance()) {
            m->ResetHostageTime();
            m->ResetC4();
        }
    };
    hooks.hudSetInfo = [](const RawLevelMainGame& level) {
        if (auto* m = Instance()) m->ingameMainPanel->SetInfo(level);
    };
}

void UIMainManager::OnDestroy() {
    if (Instance() == this) ScreenHooks::Current() = ScreenHooks{};
}

void UIMainManager::Start() {
    StartCoroutine(IeStart());
}

platform::Routine UIMainManager::IeStart() {
    mainMenuUI->SetInfo();
    if (auto* ads = Korvex::Ads::AdManager::Instance()) {
        ads->ShowAppOpenAds("mainmenu_start", nullptr);
        ads->ShowBanner();
    }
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

void UIMainManager::RecenterJoystickMove() {
    if (auto* stick = joystickMove->GetComponent<platform::OnScreenJoystick>()) stick->Recenter();
    if (resetJoystickMove) resetJoystickMove();
}

void UIMainManager::SetWin() {
    RecenterJoystickMove();
    joystickLook->SetActive(false);
    joystickMove->SetActive(false);
}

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

void UIMainManager::ActionC4ProgressComplete() {
    GameController::Instance()->playerController()->OnWin();
}

void UIMainManager::ActionSaveHostageProgressComplete() {
    GameController::Instance()->playerController()->OnWin();
}

}  // namespace game
