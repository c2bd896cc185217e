/*
 * Freezes game time when the pause screen has finished appearing and handles its three buttons.
 * isPause and the time scale are changed together: 0 while paused, 1 otherwise. Each button also
 * hides the panel and requests an interstitial under its own placement name.
 */
#include "game/screens/pause_panel.h"

#include "ads/ad_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/camera_controller.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/ui_main_manager.h"
#include "platform/engine/time.h"

namespace game {

void PausePanel::OnInAnimationFinish() {
    isPause = !isPause;
    platform::Time::SetTimeScale(isPause ? 0.f : 1.f);
}

// Flips the flag that OnInAnimationFinish flipped, so the two must alternate.
void PausePanel::OnResume() {
    isPause = !isPause;
    platform::Time::SetTimeScale(isPause ? 0.f : 1.f);
    Hide();
    PlaySound(MusicSoundType::button_press);
    Korvex::Ads::RequestInterstitial("resume_pause_panel");
}

void PausePanel::OnRestart() {
    // Set outright, not flipped, so time runs again before LoadLevel whatever the flag was.
    isPause = false;
    platform::Time::SetTimeScale(1.f);
    SessionPort* gc = SessionPort::Current();
    if (CameraController* cam = gc->cameraController()) cam->SetCameraInHome();
    gc->LoadLevel();
    Hide();
    Korvex::Ads::RequestInterstitial("onrestart_pause_panel");
    PlaySound(MusicSoundType::button_press);
    UIMainManager* ui = UIMainManager::Instance();
    ui->ingameMainPanel->StopAndResetBombCountdown();
    ui->loadingBgPanel->ResetProgress();
}

// Needs a current session and a UIMainManager, since neither is tested for null; the sound manager
// may be absent.
void PausePanel::OnHome() {
    isPause = false;
    platform::Time::SetTimeScale(1.f);
    SessionPort::Current()->OnHome();
    Hide();
    Korvex::Ads::RequestInterstitial("onhome_pause_panel");
    PlaySound(MusicSoundType::button_press);
    UIMainManager* ui = UIMainManager::Instance();
    ui->mainMenuUI->HideModel(true);
    ui->mainMenuUI->HideMap(true);
    ui->ingameMainPanel->StopAndResetBombCountdown();
    ui->barPanelLeft->Hide();
    ui->loadingBgPanel->ResetProgress();
    PlayBgMusic(BGSoundType::Menu);
    if (SoundManager* s = SoundManager::Instance()) s->UnmuteBGSound();
}

}  // namespace game
