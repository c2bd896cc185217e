/*
 * A tapped tab does not change its own look: it raises an event with its type, and each enabled
 * tab, itself included, compares that type with its own. One event therefore lights the new tab
 * and darkens the old one without the tabs knowing each other.
 */
#include "game/screens/bar_item.h"

#include "core/event_manager.h"
#include "game/flow/services/sound_manager.h"
#include "platform/canvas/button.h"

namespace game {

using Korvex::Core::Runtime::EventManager::EventManager;
using Korvex::Core::Runtime::EventManager::SelectTapEvent;

void BarItem::OnSelect() {
    selectTapevent.TapSelectType = barType;
    EventManager::Instance().Raise(selectTapevent);
    PlaySound(MusicSoundType::button_press);
}

void BarItem::SelectTapEventCallback(const SelectTapEvent& e) {
    if (bgItem) bgItem->gameObject()->SetActive(e.TapSelectType == barType);
    // The open tab is where the keys' focus starts in the shop.
    if (auto* button = GetComponent<platform::Button>())
        button->focusPriority = e.TapSelectType == barType ? 1 : 0;
}

void BarItem::OnEnable() {
    EventManager::Instance().AddListener<&BarItem::SelectTapEventCallback>(this);
}

void BarItem::OnDisable() {
    // Mirrors OnEnable, so a disabled tab gets no calls and each activation adds one listener
    // again.
    EventManager::Instance().RemoveListener<&BarItem::SelectTapEventCallback>(this);
}

}  // namespace game
