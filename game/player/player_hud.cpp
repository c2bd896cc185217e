#include "game/player/player_hud.h"

#include "game/screens/c4_progress.h"
#include "game/screens/hostage_time.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/lose_panel.h"
#include "game/screens/ui_main_manager.h"
#include "game/screens/win_panel.h"

namespace game::PlayerHud {
namespace {

// The in-game screen and the result screens are built alongside the player; a call whose
// operation the screen does not offer yet is skipped instead of breaking the build.
template <class P>
void Health(P* p, float c, float m) {
    if constexpr (requires { p->UpdateHealth(c, m); }) p->UpdateHealth(c, m);
}
template <class P>
void Shield(P* p, float c, float m) {
    if constexpr (requires { p->UpdateShield(c, m); }) p->UpdateShield(c, m);
}
template <class P>
void Hit(P* p) {
    if constexpr (requires { p->GotHit(); }) p->GotHit();
}
template <class P>
void Nade(P* p) {
    if constexpr (requires { p->AnimationNade(); }) p->AnimationNade();
}
template <class P>
void NadeCount(P* p, int n) {
    if constexpr (requires { p->UpdateGrenadeCount(n); }) p->UpdateGrenadeCount(n);
}
template <class P>
void NadeAd(P* p) {
    if constexpr (requires { p->AdImage->SetActive(true); }) {
        if (p->AdImage) p->AdImage->SetActive(true);
    }
}
template <class P>
void Reive(P* p) {
    if constexpr (requires { p->OnReive(); }) p->OnReive();
}
template <class P>
void Hide(P* p) {
    if constexpr (requires { p->OnHide(); }) p->OnHide();
}
template <class P>
void Info(P* p) {
    if constexpr (requires { p->SetInfo(); }) p->SetInfo();
}

UIMainManager* Ui() {
    return UIMainManager::Instance();
}
IngameMainPanel* Hud() {
    UIMainManager* ui = Ui();
    return ui ? ui->ingameMainPanel.Get() : nullptr;
}

}  // namespace

void UpdateHealth(float currentHealth, float maxHealth) {
    if (auto* h = Hud()) Health(h, currentHealth, maxHealth);
}
void UpdateShield(float currentShield, float maxShield) {
    if (auto* h = Hud()) Shield(h, currentShield, maxShield);
}
void GotHit() {
    if (auto* h = Hud()) Hit(h);
}
void AnimationNade() {
    if (auto* h = Hud()) Nade(h);
}
void UpdateGrenadeCount(int count) {
    if (auto* h = Hud()) NadeCount(h, count);
}
void ShowNadeAdImage() {
    if (auto* h = Hud()) NadeAd(h);
}
void StopAndResetBombCountdown() {
    if (auto* h = Hud()) h->StopAndResetBombCountdown();
}
void OnReive() {
    if (auto* h = Hud()) Reive(h);
}
void HideIngamePanel() {
    if (auto* h = Hud()) h->Hide();
}
void HideMissionProgress() {
    UIMainManager* ui = Ui();
    if (!ui) return;
    if (ui->C4Progress) Hide(ui->C4Progress.Get());
    if (ui->HostageTime) Hide(ui->HostageTime.Get());
}
void ShowLose() {
    UIMainManager* ui = Ui();
    if (ui && ui->LosePanel) Info(ui->LosePanel.Get());
}
void ShowWin() {
    UIMainManager* ui = Ui();
    if (ui && ui->WinPanel) Info(ui->WinPanel.Get());
}
void JoyStick(bool isShow) {
    if (UIMainManager* ui = Ui()) ui->JoyStick(isShow);
}
void SetWinJoysticks() {
    if (UIMainManager* ui = Ui()) ui->SetWin();
}
void ResetJoystickMove() {
    UIMainManager* ui = Ui();
    if (ui && ui->resetJoystickMove) ui->resetJoystickMove();
}

}  // namespace game::PlayerHud
