/*
 * Each frame in play adds speed times the frame's time to the fill and copies it to the image; at
 * 1 it stops, tells its listeners, then hides.
 */
#include "game/screens/mission_progress_bar.h"

#include "game/flow/services/session_port.h"
#include "platform/engine/time.h"

namespace game {

void MissionProgressBar::Start() {
    speed_ = 0.5f;
}

void MissionProgressBar::ResetProcess() {
    fillAmount_ = 0.f;
    hiddenByDeath_ = false;
    if (fillImage) fillImage->SetFillAmount(0.f);
}

void MissionProgressBar::OnHide() {
    isFill = false;
    hiddenByDeath_ = true;
    Hide();
}

void MissionProgressBar::OnEnter() {
    hiddenByDeath_ = false;
    Show();
    isFill = true;
}

bool MissionProgressBar::OnLeave() {
    if (hiddenByDeath_) return false;
    isFill = false;
    Hide();
    ResetProcess();
    return true;
}

void MissionProgressBar::Update() {
    SessionPort* gc = SessionPort::Current();
    if (!gc || gc->GetGameState() != GameState::InGame || !isFill) return;
    fillAmount_ += speed_ * platform::Time::deltaTime();
    if (fillImage) fillImage->SetFillAmount(fillAmount_);
    if (fillAmount_ >= 1.f) {
        // Cleared before the listeners run, so the bar completes once. The amount stays at 1 or
        // more until ResetProcess; entering again without that completes it on the next update in
        // play.
        isFill = false;
        actionComplete.Invoke();
        OnFilled();
        Hide();
    }
}

}  // namespace game
