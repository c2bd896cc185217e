#pragma once
#include "core/select_tap_event.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

// A tab button of the shop; its highlight follows the shown tab while it is active.
class BarItem : public platform::Component {
  public:
    Korvex::Core::Runtime::EventManager::BarType barType =
        Korvex::Core::Runtime::EventManager::BarType::Pistol;
    platform::Ref<platform::Image> bgItem;  // the highlight
    platform::Ref<platform::Text> typeTxt;
    // Made on first activation and reused for every raise.
    Korvex::Core::Runtime::EventManager::SelectTapEvent selectTapevent;

    void SetInfo(Korvex::Core::Runtime::EventManager::BarType _barType) { barType = _barType; }
    // The button: shows this tab.
    void OnSelect();
    void SelectTapEventCallback(const Korvex::Core::Runtime::EventManager::SelectTapEvent& e);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
