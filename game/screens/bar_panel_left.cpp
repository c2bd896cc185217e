#include "game/screens/bar_panel_left.h"

#include <string>

#include "core/event_manager.h"
#include "game/flow/services/game_manager.h"
#include "game/screens/gold_counter.h"

namespace game {

using Korvex::Core::Runtime::EventManager::EventManager;

void BarPanelLeft::GoldTextAnim() {
    GoldCounter::Flash(txGold.Get());
}

void BarPanelLeft::GoldEventCallback(const Korvex::Core::Runtime::EventManager::GoldEvent& e) {
    GoldCounter::CountTo(txGold.Get(), gold, e.Gold, this);
}

void BarPanelLeft::Start() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->PlayerProfile())
        gold = gm->PlayerProfile()->Gold;
    if (txGold) txGold->text = std::to_string(gold);
    // Listens for the rest of its life: hidden bars keep counting, so they show the right value
    // whenever they open.
    EventManager::Instance().AddListener<&BarPanelLeft::GoldEventCallback>(this);
}

void BarPanelLeft::OnDestroy() {
    EventManager::Instance().RemoveListener<&BarPanelLeft::GoldEventCallback>(this);
}

}  // namespace game
