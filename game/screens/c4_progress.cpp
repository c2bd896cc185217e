/*
 * Passes the full bar on to the in-game panel, which stops and resets the bomb countdown; without
 * the UI manager or that panel, nothing happens.
 */
#include "game/screens/c4_progress.h"

#include "game/screens/ingame_main_panel.h"
#include "game/screens/ui_main_manager.h"

namespace game {

void C4Progress::OnFilled() {
    if (UIMainManager* ui = UIMainManager::Instance())
        if (ui->ingameMainPanel) ui->ingameMainPanel->StopAndResetBombCountdown();
}

}  // namespace game
