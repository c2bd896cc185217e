#pragma once
#include "core/gold_event.h"
#include "platform/canvas/text.h"
#include "platform/engine/object.h"
#include "ui/base_ui.h"

namespace game {

// A gold counter at the screen's left, shown with the shop and the win screen: follows
// the gold event 1.5 s late, and flashes when a purchase is refused.
class BarPanelLeft : public Korvex::UI::BaseUI {
  public:
    platform::Ref<platform::Text> txGold;
    int gold = 0;  // the value displayed

    void SetInfor() { Show(); }
    // Flashes the counter: there is not enough gold.
    void GoldTextAnim();
    void IncreateGold() {}
    void GoldEventCallback(const Korvex::Core::Runtime::EventManager::GoldEvent& e);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
