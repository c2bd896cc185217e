#include "game/screens/lose_panel.h"

#include "ads/ad_manager.h"
#include "core/event_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/player_controller.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/pause_panel.h"
#include "game/screens/ui_main_manager.h"
#include "tracking/tracking_manager.h"

namespace game {

namespace {

std::string TypeName() {
    SessionPort* gc = SessionPort::Current();
    return std::string(EnumName(gc ? gc->GetGameType() : GameType::Main));
}

void ResetLoadingProgress() {
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->loadingBgPanel) ui->loadingBgPanel->ResetProgress();
}

void SetShown(const platform::Ref<platform::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void LosePanel::SetBtn(ModeType mode) {
    switch (mode) {
        case ModeType::C4:
            SetShown(retryBtn, true);
            SetShown(reviveBtn, false);
            SetShown(noThankBtn, false);
            break;
        case ModeType::Hostage:
        case ModeType::DeathMatch:
            SetShown(retryBtn, false);
            SetShown(reviveBtn, true);
            SetShown(noThankBtn, true);
            break;
    }
}

void LosePanel::SetInfo() {
    gc = SessionPort::Current();
    if (gc) gc->SetGameState(GameState::PreGame);
    UIMainManager* ui = UIMainManager::Instance();
    bool exploded = false;
    if (ui) {
        if (ui->ingameMainPanel) {
            exploded = ui->ingameMainPanel->isFinishBoom();
            ui->ingameMainPanel->Hide();
        }
        ui->JoyStick(false);
    }
    if (bodyTxt) bodyTxt->text = exploded ? "The bomb went off." : "You were taken down.";
    bombWentOff_ = exploded;
    ShowButtonsForCause();
    if (!LosePanelEvent) LosePanelEvent.emplace();
    Korvex::Core::Runtime::EventManager::EventManager::Instance().Raise(*LosePanelEvent);
    // On the session controller: the lose screen's own object is off while it is hidden.
    if (SessionPort* g = gc.Get())
        g->SessionOwner().StartCoroutine(IeSetLose());
    else
        StartCoroutine(IeSetLose());
}

platform::Routine LosePanel::IeSetLose() {
    platform::Ref<LosePanel> self(this);
    co_await platform::WaitForSeconds(3.f);
    if (!self) co_return;
    if (SoundManager* s = SoundManager::Instance()) s->PlayBg(BGSoundType::Lose);
    // Chosen again as the screen opens: a mission set up after the death (SetBtn) must not
    // replace the buttons of how this death came about.
    self->ShowButtonsForCause();
    self->Show();
}

void LosePanel::ShowButtonsForCause() {
    // After the bomb went off only the retry; a revive would go on with a spent countdown and
    // end in the same explosion. Any other death: the revive and the no-thanks.
    SetShown(retryBtn, bombWentOff_);
    SetShown(reviveBtn, !bombWentOff_);
    SetShown(noThankBtn, !bombWentOff_);
}

void LosePanel::OnWatchVideo() {
    PlaySound(MusicSoundType::button_press);
    platform::Ref<LosePanel> self(this);
    if (auto* ads = Korvex::Ads::AdManager::Instance())
        ads->ShowRewardedVideo(
            [self] {
                if (self) self->OnRewardComplete();
            },
            nullptr, "revive_lose_" + TypeName());
}

void LosePanel::OnRewardComplete() {
    ResetLoadingProgress();
    SessionPort* g = gc ? gc.Get() : SessionPort::Current();
    if (PlayerController* p = g ? g->playerController() : nullptr) p->OnRevive();
    Hide();
    Korvex::Tracking::TrackingManager::TrackEvent("reward_complete", "game_mode", TypeName());
}

void LosePanel::OhNoThank() {
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->pausePanel) ui->pausePanel->OnRestart();
    Hide();
    PlaySound(MusicSoundType::button_press);
}

void LosePanel::OnHome() {
    Hide();
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->pausePanel) ui->pausePanel->OnHome();
    PlaySound(MusicSoundType::button_close);
    ResetLoadingProgress();
}

void LosePanel::OnRetry() {
    ResetLoadingProgress();
}

}  // namespace game
