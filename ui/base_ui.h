#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "ui/ui_panel.h"

namespace Korvex::UI {

// A screen: drives the UIPanel on its own object and receives the panel's four animation
// events through the hooks below, which do nothing here.
class BaseUI : public platform::Component {
  public:
    platform::Ref<UIPanel> uiPanel;

    // Animated show; the object is not switched on.
    void Show();
    // Animated hide, switching the object off when the panel says so.
    void Hide();
    void CloseUIElement() { Hide(); }
    bool IsVisible() const;
    UIPanel* UiElement() const { return uiPanel.Get(); }

    virtual void OnInAnimationStart() {}
    virtual void OnInAnimationFinish() {}
    virtual void OnOutAnimationStart() {}
    virtual void OnOutAnimationFinish() {}

    // Takes the panel of this object and connects its events to the hooks. Screens that wake
    // themselves call this first.
    void Awake() override;
};

}  // namespace Korvex::UI
