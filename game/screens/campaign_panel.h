#pragma once

#include <vector>

#include "game/flow/data/game_enums.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"

namespace game {

class CampaignItem;

// The campaign list: one tile per level with its lock and stars, recomputed every time the
// list opens.
class CampaignPanel : public Korvex::UI::BaseUI {
  public:
    GameType gameType = GameType::Main;
    std::vector<platform::Ref<CampaignItem>> campaignItemUis;  // tile i shows level i + 1
    GameType _gameType = GameType::Main;

    void SetInfo();
    // 3 for a completed level, else 0.
    int GetStarsEarned(int levelId) const;
    void GoBack();

    void OnInAnimationStart() override { SetInfo(); }
};

}  // namespace game
