/*
 * Refreshes the tiles from the profile and leads back to the main menu. Tile positions give the
 * level numbers, so the order of the tile list decides which level each one starts.
 */
#include "game/screens/campaign_panel.h"

#include "game/flow/services/game_manager.h"
#include "game/flow/services/sound_manager.h"
#include "game/screens/campaign_item.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/ui_main_manager.h"

namespace game {

void CampaignPanel::SetInfo() {
    for (size_t i = 0; i < campaignItemUis.size(); ++i) {
        const int level = int(i) + 1;
        campaignItemUis[i]->SetInfo(level, _gameType, GetStarsEarned(level));
    }
}

int CampaignPanel::GetStarsEarned(int levelId) const {
    // Levels up to the profile's game level count as completed: at 4, levels 1 to 4 get three
    // stars and level 5 gets none.
    return levelId <= GameManager::Instance()->PlayerProfile()->GetGameLevel(_gameType) ? 3 : 0;
}

void CampaignPanel::GoBack() {
    Hide();
    MainMenuPanel* menu = UIMainManager::Instance()->mainMenuUI.Get();
    menu->Show();
    menu->HideModel(true);
    menu->ActiveModel(false);
    PlaySound(MusicSoundType::button_close);
}

}  // namespace game
