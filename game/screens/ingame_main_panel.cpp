#include "game/screens/ingame_main_panel.h"

#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_main_manager.h"

namespace game {

void IngameMainPanel::SetInfo(const RawLevelMainGame& level) {
    UIMainManager::Instance()->TutorialManager->SetInfor(level.ModeType);
}

}  // namespace game
