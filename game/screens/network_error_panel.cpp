/*
 * Puts up the offline notice if the config asks for it and it is not already active.
 */
#include "game/screens/network_error_panel.h"

#include "game/flow/services/game_manager.h"

namespace game {

void NetworkErrorPanel::SetShow() {
    if (GameManager::Instance()->gameConfig.checkInternet && !isActive_) Show();
}

void NetworkErrorPanel::SetHide() {
    if (IsVisible()) Hide();
}

}  // namespace game
