#include "ui/ui_panel.h"

#include "platform/canvas/canvas.h"
#include "platform/engine/log.h"
#include "ui/i_ui_manager.h"
#include "ui/ui_background.h"

namespace Korvex::UI {

void UIPanel::SetupElement() {
    UIElement::SetupElement();
    if (animateAtStart) {
        // The object stays on: switching it off would stop the routine that shows it.
        Hide(true, false);
        StartCoroutine(IeAnimateAtStart());
    } else if (startHidden) {
        Hide(true, disableWhenHidden);
    } else {
        CheckShowBackground(true);
    }
}

platform::Routine UIPanel::IeAnimateAtStart() {
    co_await platform::WaitForSecondsRealtime(waitDelay.value_or(0.f));
    ExecuteShow(false);
}

// The background is borrowed only when the show can happen: a panel without in-animations never
// becomes visible, so it would never hide and give the dimmer back.
void UIPanel::Show(bool instantAction) {
    if (!isVisible && inAnimations.Enabled()) CheckShowBackground(instantAction);
    UIElement::Show(instantAction);
    if (onScreenChange) onScreenChange();
}

void UIPanel::Hide(bool instantAction, bool shouldDisable) {
    if (isVisible && outAnimations.Enabled()) CheckHideBackground(instantAction);
    UIElement::Hide(instantAction, shouldDisable);
    if (onScreenChange) onScreenChange();
}

void UIPanel::CheckShowBackground(bool instantAction) {
    if (!useBackground || bg) return;
    IUiManager* manager = UIManager();
    if (!manager) {
        platform::Log::Error("Cannot find UiManager");
        return;
    }
    UIBackground* b = manager->GetBackgroundPanel();
    if (!b) return;
    bg = b;
    const int order = canvas() ? canvas()->sortingOrder : 0;
    if (newColorBackground)
        b->SetInfo(order - 1, backgroundColor);
    else
        b->SetInfo(order - 1);
    if (UIElement* e = b->uiElement.Get()) e->Show(instantAction);
}

void UIPanel::CheckHideBackground(bool instantAction) {
    if (!useBackground || !bg) return;
    IUiManager* manager = UIManager();
    if (!manager) {
        platform::Log::Error("Cannot find UiManager");
        return;
    }
    manager->HideBackgroundPanel(bg.Get(), instantAction);
    bg = nullptr;
}

}  // namespace Korvex::UI
