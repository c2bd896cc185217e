#include "game/screens/tutorial_manager.h"

#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/player_controller.h"
#include "game/player/v_health_controller_override.h"
#include "game/screens/ingame_main_panel.h"
#include "game/screens/ui_main_manager.h"
#include "platform/engine/time.h"

namespace game {

void TutorialManager::HideCards() {
    tutorialDeathMatch->SetActive(false);
    tutorialHostage->SetActive(false);
    tutorialC4->SetActive(false);
}

void TutorialManager::SetInfor(ModeType modeType) {
    HideCards();
    StartCoroutine(IeSetInfor(modeType));
}

platform::Routine TutorialManager::IeSetInfor(ModeType modeType) {
    co_await platform::WaitForSeconds(1.f);
    // A player already killed in that second is on the way to the lose screen: no card then,
    // which would stop the clock and bring the HUD back over the dead player.
    if (SessionPort* gc = SessionPort::Current())
        if (PlayerController* p = gc->playerController())
            if (p->vHealthController && p->vHealthController->isDead()) co_return;
    switch (modeType) {
        case ModeType::DeathMatch:
            tutorialDeathMatch->SetActive(true);
            break;
        case ModeType::Hostage:
            tutorialHostage->SetActive(true);
            break;
        case ModeType::C4:
            tutorialC4->SetActive(true);
            break;
        default:
            co_return;
    }
    platform::Time::SetTimeScale(0.f);
    Show();
}

void TutorialManager::Gotit() {
    platform::Time::SetTimeScale(1.f);
    HideCards();
    UIMainManager* ui = UIMainManager::Instance();
    ui->JoyStick(true);
    ui->ingameMainPanel->Show();
    Hide();
    PlaySound(MusicSoundType::button_press);
}

}  // namespace game
