/*
 * Fills one game-type tile and carries out a press on it. SetInfo has to come first, because
 * OnClick tracks, and hands to the session, whatever type it stored; without it that is
 * GameType::Main. OnClick then opens the campaign screen and puts the menu away, while
 * showComingSoon only opens a screen over it.
 */
#include "game/screens/game_item_ui.h"

#include <string>

#include "game/flow/services/game_manager.h"
#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/screens/campaign_panel.h"
#include "game/screens/comming_soon_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/ui_main_manager.h"
#include "tracking/tracking_manager.h"

namespace game {

void GameItemUI::SetInfo(GameType gameTheme) {
    isClick = false;
    gameType = gameTheme;
    const auto& names = GameManager::Instance()->gameConfig.modeName;
    const auto it = names.find(gameTheme);
    // A type with no entry in the configured names shows its enum name, so the tile still has a
    // label.
    gameNameTxt->text = it != names.end() ? it->second : std::string(EnumName(gameTheme));
}

void GameItemUI::OnClick() {
    Korvex::Tracking::TrackingManager::TrackEvent("game_select", "game",
                                                  std::string(EnumName(gameType)));
    isClick = true;
    SessionPort::Current()->SetGameType(gameType);
    UIMainManager* ui = UIMainManager::Instance();
    ui->CampaignPanel->Show();
    MainMenuPanel* menu = ui->mainMenuUI.Get();
    menu->Hide();
    menu->HideModel(false);
    menu->ActiveModel(true);
    PlaySound(MusicSoundType::button_press);
}

void GameItemUI::showComingSoon() {
    UIMainManager::Instance()->CommingSoonPanel->Show();
    PlaySound(MusicSoundType::button_press);
}

}  // namespace game
