#pragma once
#include <vector>

#include "platform/engine/component.h"

namespace platform {

// A control that keyboard and game-pad navigation can focus (UiNavigation): a button or a
// slider. Its flags say how the navigation treats it; the defaults fit a plain menu button.
class Selectable : public Component {
  public:
    bool interactable = true;
    // Arrows, Tab and the pad may move the focus onto it. Controls that have keys of their own
    // (the mission's buttons) opt out.
    bool navigable = true;
    // The screen's main control: when a screen opens while the keyboard or a pad is in use, the
    // focus starts on its reachable control with the highest priority above 0.
    int focusPriority = 0;
    // The screen's way back: Esc and the pad's B press the topmost reachable one.
    bool cancel = false;

    Selectable() = default;
    Selectable(const Selectable& other);
    ~Selectable() override;

    // Interactable itself, active, and no canvas group above turns interaction off.
    virtual bool IsInteractable() const;
    // Enter, Space or the pad's A on the focused control; false when it did not react.
    virtual bool Submit() = 0;
    // Left (-1) or right (+1) on the focused control: true when the control used them (a slider
    // steps its value), so the focus stays where it is.
    virtual bool Adjust(int /*direction*/) { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // The live selectables, in the order they were enabled (process lifetime).
    static const std::vector<Selectable*>& All();
};

}  // namespace platform
