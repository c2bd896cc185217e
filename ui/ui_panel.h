#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/engine/object.h"
#include "ui/ui_element.h"

namespace Korvex::UI {

class UIBackground;

// A screen's animated panel: a UIElement that borrows a dimming background from its manager
// while visible, one sorting step below its own canvas.
class UIPanel : public UIElement {
  public:
    bool useBackground = true;
    bool newColorBackground = false;
    glm::vec4 backgroundColor{0.f, 0.f, 0.f, 1.f};
    platform::Ref<UIBackground> bg;  // the background held now, if any
    bool startHidden = false;
    bool animateAtStart = false;

    // Runs as any panel starts to show or hide (process lifetime; empty for none): the game
    // does there the work it keeps out of a mission's frames.
    static inline std::function<void()> onScreenChange;

    using UIElement::Hide;
    void SetupElement() override;
    void Show(bool instantAction) override;
    void Hide(bool instantAction, bool shouldDisable) override;

  private:
    void CheckShowBackground(bool instantAction);
    void CheckHideBackground(bool instantAction);
    platform::Routine IeAnimateAtStart();
};

}  // namespace Korvex::UI
