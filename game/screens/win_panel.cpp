/*
 * Runs the end of a won mission: it fills and shows the card, pays the reward and moves on.
 * SetInfo starts a routine that notes the session and level, writes the texts and shows the card
 * after a short delay. From there OnNoThanks pays the single reward at once, while OnWatchVideo
 * leads through the ad's callback to OnRewardComplete, which pays triple and waits before leaving.
 * Both paths call NextLevel on the session first and then LeaveToNextLevel, which hides the card
 * and clears alreadyClaim for the next win.
 */
#include "game/screens/win_panel.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/ad_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/missions/mission_effects.h"
#include "game/player/player_controller.h"
#include "game/screens/bar_panel_left.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/loading_bg_panel.h"
#include "game/screens/particle_attractor.h"
#include "game/screens/pause_panel.h"
#include "game/screens/ui_main_manager.h"
#include "platform/engine/game_object.h"
#include "tracking/tracking_manager.h"

namespace game {

namespace {

// Without a session the type counts as Main, so event and placement names always have a value.
std::string TypeName(const SessionPort* gc) {
    return std::string(EnumName(gc ? gc->GetGameType() : GameType::Main));
}

// Read afresh from the config for the card's texts and again for each payment, so the two agree as
// long as the config does not change in between. Without a game manager the reward is 0.
int GoldReward() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->gameConfig.GoldReward : 0;
}

void ResetLoadingProgress() {
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->loadingBgPanel) ui->loadingBgPanel->ResetProgress();
}

}  // namespace

void WinPanel::SetInfo() {
    if (GameManager* gm = GameManager::Instance()) gm->VibrationData.SetVibra(VibraType::win);
    StartCoroutine(IeSetWin());
}

platform::Routine WinPanel::IeSetWin() {
    UIMainManager* ui = UIMainManager::Instance();
    if (ui && ui->resetJoystickMove) ui->resetJoystickMove();
    gc = SessionPort::Current();
    gameManager = GameManager::Instance();
    SessionPort* g = gc.Get();
    // In other modes, or when the session has no level, currentLevel keeps its earlier value. The
    // pending flag set here is cleared in OnOutAnimationFinish, once the card has animated out.
    if (g && g->GetGameType() == GameType::Main)
        if (std::optional<int> level = g->CurrentLevel()) {
            currentLevel = *level;
            g->SetNextLevelPending(true);
        }
    // With a configured reward of 50 the card reads "+50" and "+150", the same sums that
    // OnNoThanks and OnRewardComplete add to the profile.
    const int reward = GoldReward();
    if (goldBonusTxt) goldBonusTxt->text = fmt::format("+{}", reward);
    if (goldVideoTxt) goldVideoTxt->text = fmt::format("+{}", 3 * reward);
    if (IngameMainPanel* hud = ui ? ui->ingameMainPanel.Get() : nullptr) {
        if (timeTxt) timeTxt->text = TimeText(hud->missionSeconds());
        if (killsTxt) killsTxt->text = KillsText(hud->missionKills());
    }
    if (ui) ui->SetDisiableJoystick();
    Korvex::Tracking::TrackingManager::TrackEvent("win", TypeName(g),
                                                  fmt::format("{}", currentLevel));
    // Confetti over the player, whatever the mode was won by.
    if (PlayerController* p = g ? g->playerController() : nullptr)
        MissionEffects::Confetti(p->transform()->position() + glm::vec3(0.f, 0.2f, 0.f));
    co_await platform::WaitForSeconds(0.5f);
    // Fetched again because the manager may have gone during the wait, which would leave the
    // earlier pointer dangling.
    ui = UIMainManager::Instance();
    if (ui && ui->barPanelLeft) ui->barPanelLeft->Show();
    Show();
}

// A negative time is shown as zero: -0.5 is formatted as 0.
std::string WinPanel::TimeText(float seconds) {
    return IngameMainPanel::FormatTime(std::max(seconds, 0.f));
}

std::string WinPanel::KillsText(int kills) {
    return fmt::format("{}", std::max(kills, 0));
}

// The claim flag goes up first, so a reward callback arriving while this method runs returns
// without paying. The gold is added and SavePoint called before the session moves to the next
// level.
void WinPanel::OnNoThanks() {
    alreadyClaim = true;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->PlayerProfile()) {
        gm->PlayerProfile()->ChangeGold(GoldReward());
        gm->SavePoint();
    }
    ResetLoadingProgress();
    PlaySound(MusicSoundType::button_press);
    SessionPort* g = gc ? gc.Get() : SessionPort::Current();
    if (g) g->NextLevel();
    const std::string placement = "win_panel_" + TypeName(g);
    // The limit is inclusive: with inter_start_level at 3, a win on level 3 asks for the ad here
    // and one on level 2 does not.
    if (gm && currentLevel >= gm->gameConfig.inter_start_level)
        if (auto* ads = Korvex::Ads::AdManager::Instance())
            ads->ShowInterstitialAds(placement, false, nullptr);
    if (gm) gm->ShowInterstitialAds(placement);
    Korvex::Tracking::TrackingManager::TrackEvent("show_inter", "game_mode", TypeName(g));
    LeaveToNextLevel();
}

// Shared last step of both reward paths. It does not advance the level itself; the callers do that
// just before.
void WinPanel::LeaveToNextLevel() {
    Hide();
    alreadyClaim = false;
    UIMainManager* ui = UIMainManager::Instance();
    if (ui && ui->barPanelLeft) ui->barPanelLeft->Hide();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->PlayerProfile()) gm->PlayerProfile()->IsFreeNade = false;
}

void WinPanel::OnWatchVideo() {
    // The video can outlast this screen, so the callback checks a reference before touching it.
    // Without an ad manager the press has no effect and the card stays up.
    platform::Ref<WinPanel> self(this);
    if (auto* ads = Korvex::Ads::AdManager::Instance())
        ads->ShowRewardedVideo(
            [self] {
                if (self) self->OnRewardComplete();
            },
            nullptr, "reward_gold");
}

void WinPanel::OnRewardComplete() {
    // A second callback during the three-second wait stops here, because the flag stays set until
    // LeaveToNextLevel clears it.
    if (alreadyClaim) return;
    ResetLoadingProgress();
    if (UIMainManager* ui = UIMainManager::Instance())
        if (platform::GameObject* go = ui->ParticleAttractorManager.Get())
            if (auto* coins = go->GetComponent<ParticleAttractor>()) {
                // A destination that is already set is kept; otherwise the coins fly to the gold
                // text of the left bar, if there is one.
                if (!coins->destination && ui->barPanelLeft && ui->barPanelLeft->txGold)
                    coins->destination = ui->barPanelLeft->txGold->rectTransform();
                coins->SpawnReward(GoldImage.Get());
            }
    // The payment does not depend on the coin effect: the gold is added even when no effect was
    // found above.
    GameManager* gm = GameManager::Instance();
    if (gm && gm->PlayerProfile()) {
        gm->PlayerProfile()->ChangeGold(3 * GoldReward());
        gm->SavePoint();
    }
    PlaySound(MusicSoundType::button_press);
    alreadyClaim = true;
    // The routine runs on the session controller: this screen's object may be switched off by
    // its own hide before the three seconds are up.
    SessionPort* g = gc ? gc.Get() : SessionPort::Current();
    if (g)
        g->SessionOwner().StartCoroutine(IeNextLevel());
    else
        StartCoroutine(IeNextLevel());
    Korvex::Tracking::TrackingManager::TrackEvent("reward_complete", "game_mode", TypeName(g));
}

platform::Routine WinPanel::IeNextLevel() {
    // The session controller may keep this routine going after the panel is destroyed, so the
    // reference is taken before the wait and tested before any member is read.
    platform::Ref<WinPanel> self(this);
    co_await platform::WaitForSeconds(3.f);
    if (!self) co_return;
    if (SessionPort* g = self->gc ? self->gc.Get() : SessionPort::Current()) g->NextLevel();
    self->LeaveToNextLevel();
}

// Leaves the actual way home to the pause panel, and adds no gold itself.
void WinPanel::OnHome() {
    Hide();
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->pausePanel) ui->pausePanel->OnHome();
    PlaySound(MusicSoundType::button_close);
    ResetLoadingProgress();
}

void WinPanel::OnHIde() {
    Hide();
}

void WinPanel::OnOutAnimationFinish() {
    if (SessionPort* g = gc.Get()) g->SetNextLevelPending(false);
}

}  // namespace game
