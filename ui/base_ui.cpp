/*
 * Connects a screen to its UIPanel: Awake forwards the panel's four animation events to the
 * virtual hooks, while Show, Hide and IsVisible pass through to the panel, which must be set by
 * then.
 */
#include "ui/base_ui.h"

#include "platform/engine/game_object.h"

namespace Korvex::UI {

void BaseUI::Awake() {
    if (!uiPanel) uiPanel = GetComponent<UIPanel>();
    UIPanel* p = uiPanel.Get();
    if (!p) return;
    // The listeners hold a Ref, not a raw this, and do nothing once it no longer resolves.
    platform::Ref<BaseUI> self(this);
    p->OnInAnimationsStart.AddListener([self] {
        if (BaseUI* s = self.Get()) s->OnInAnimationStart();
    });
    p->OnInAnimationsFinish.AddListener([self] {
        if (BaseUI* s = self.Get()) s->OnInAnimationFinish();
    });
    p->OnOutAnimationsStart.AddListener([self] {
        if (BaseUI* s = self.Get()) s->OnOutAnimationStart();
    });
    p->OnOutAnimationsFinish.AddListener([self] {
        if (BaseUI* s = self.Get()) s->OnOutAnimationFinish();
    });
}

void BaseUI::Show() {
    uiPanel->Show(false);
}

void BaseUI::Hide() {
    uiPanel->Hide(false, uiPanel->disableWhenHidden);
}

bool BaseUI::IsVisible() const {
    return uiPanel->isVisible;
}

}  // namespace Korvex::UI
