/*
 * Passes the player's events on to the screens that display them. Nothing is cached: each call
 * fetches the screen manager afresh, then the one screen it needs, and tests both before use, so a
 * missing manager or screen turns the call into a no-op.
 */
#include "game/player/player_hud.h"

#include "game/screens/c4_progress.h"
#include "game/screens/hostage_time.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/lose_panel.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"
#include "platform/engine/game_object.h"

namespace game::PlayerHud {
namespace {

UIMainManager* Ui() {
    return UIMainManager::Instance();
}
IngameMainPanel* Hud() {
    // The manager is tested before its panel reference is read, so callers have a single null to
    // check for both cases.
    UIMainManager* ui = Ui();
    return ui ? ui->ingameMainPanel.Get() : nullptr;
}

}  // namespace

void UpdateHealth(float currentHealth, float maxHealth) {
    if (auto* h = Hud()) h->UpdateHealth(currentHealth, maxHealth);
}
void UpdateShield(float currentShield, float maxShield) {
    if (auto* h = Hud()) h->UpdateShield(currentShield, maxShield);
}
void GotHit() {
    if (auto* h = Hud()) h->GotHit();
}
void AnimationNade() {
    if (auto* h = Hud()) h->AnimationNade();
}
void UpdateGrenadeCount(int count) {
    if (auto* h = Hud()) h->UpdateGrenadeCount(count);
}
void ShowNadeAdImage() {
    // The image is a reference of its own on the panel, so it needs its own test.
    if (auto* h = Hud(); h && h->AdImage) h->AdImage->SetActive(true);
}
void StopAndResetBombCountdown() {
    if (auto* h = Hud()) h->StopAndResetBombCountdown();
}
void OnReive() {
    if (auto* h = Hud()) h->OnReive();
}
void HideIngamePanel() {
    if (auto* h = Hud()) h->Hide();
}
void HideMissionProgress() {
    UIMainManager* ui = Ui();
    if (!ui) return;
    // The two bars are tested apart, so one being absent does not keep the other on screen.
    if (ui->C4Progress) ui->C4Progress->OnHide();
    if (ui->HostageTime) ui->HostageTime->OnHide();
}
void ShowLose() {
    UIMainManager* ui = Ui();
    if (ui && ui->LosePanel) ui->LosePanel->SetInfo();
}
void ShowWin() {
    UIMainManager* ui = Ui();
    if (ui && ui->WinPanel) ui->WinPanel->SetInfo();
}
void JoyStick(bool isShow) {
    if (UIMainManager* ui = Ui()) ui->JoyStick(isShow);
}
void SetWinJoysticks() {
    if (UIMainManager* ui = Ui()) ui->SetWin();
}
void ResetJoystickMove() {
    UIMainManager* ui = Ui();
    // The callback may be unset, so it is tested before it is called.
    if (ui && ui->resetJoystickMove) ui->resetJoystickMove();
}

}  // namespace game::PlayerHud
