#include "game/screens/campaign_item.h"

#include <algorithm>
#include <string>

#include "game/flow/game_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/screen_services.h"
#include "game/screens/ui_main_manager.h"
#include "platform/canvas/button.h"

namespace game {

void CampaignItem::SetInfo(int id, GameType type, int starsEarned) {
    levelID = id;
    const bool locked = GameManager::Instance()->PlayerProfile()->MaxLevel < id;
    lockImage->SetActive(locked);
    gameType = type;
    isClick = false;
    levelTxt->text = std::to_string(id);
    levelTxt->gameObject()->SetActive(!locked);
    if (locked)
        HideAllStars();
    else
        SetStar(starsEarned);
    // The keys' focus starts on the level to play next (the highest open one).
    if (auto* button = GetComponentInChildren<platform::Button>(true))
        button->focusPriority =
            locked ? 0 : (id == GameManager::Instance()->PlayerProfile()->MaxLevel ? 2 : 1);
}

void CampaignItem::SetStar(int starsEarned) {
    const int n = std::clamp(starsEarned, 0, 3);
    for (size_t i = 0; i < Stars.size(); ++i) Stars[i]->gameObject()->SetActive(int(i) < n);
}

void CampaignItem::HideAllStars() {
    for (auto& s : Stars) s->gameObject()->SetActive(false);
}

void CampaignItem::OnClick() {
    isClick = true;
    GameController* gc = GameController::Instance();
    gc->CampaignItemLevelSelected = levelID;
    gc->LoadLevel();
    UIMainManager* ui = UIMainManager::Instance();
    ui->CampaignPanel->Hide();
    MainMenuPanel* menu = ui->mainMenuUI.Get();
    menu->HideMap(false);
    menu->ActiveModel(false);
    PlayButtonSound(MusicSoundType::button_press);
    if (SoundManager* s = SoundManager::Instance()) s->MuteBGSound();
}

}  // namespace game
