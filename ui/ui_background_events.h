#pragma once

#include "core/game_event.h"

namespace Korvex::UI {

class UIElement;

// Bus events declared for the background's show and hide; the package raises none of them.
class UIBackgroundShowEvent : public Core::Runtime::EventManager::GameEvent {
  public:
    UIElement* uiElement = nullptr;
    bool instantAction = false;
};

class UIBackgroundHideEvent : public Core::Runtime::EventManager::GameEvent {
  public:
    UIElement* uiElement = nullptr;
    bool instantAction = false;
};

}  // namespace Korvex::UI
