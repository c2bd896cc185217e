#pragma once
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "platform/canvas/rect_transform.h"
#include "platform/canvas/selectable.h"
#include "platform/engine/object.h"
#include "platform/render/renderer.h"

namespace platform {

class CanvasSystem;

// Keyboard and game-pad focus over the canvases' selectables; part of the CanvasSystem, which
// feeds it the pointers and draws its ring. Whatever maps keys and pad buttons to it (the input
// layer) calls Move, Step, Submit and Cancel.
//
// It considers the reachable controls: navigable, interactable, and the topmost element at
// their centre, so a control under another screen or its dimmer is out of reach (a control in a
// scroll view counts while the view itself is reachable, and is scrolled into sight when it
// takes the focus). When the reachable controls' main one changes (a screen opened or closed)
// while the keys are in use, the focus goes to it, or back to where it was on that screen. The
// mouse moves the focus to what it hovers. The ring shows while the keys are in use or the mouse
// hovers the focused control; a finger or a click hides it.
class UiNavigation {
  public:
    explicit UiNavigation(CanvasSystem& canvas) : canvas_(canvas) {}
    UiNavigation(const UiNavigation&) = delete;

    // Moves the focus to the nearest reachable control in `direction` (screen axes, y up). A
    // focused slider takes left and right itself. With nothing focused, focuses the main control.
    void Move(glm::vec2 direction);
    // Tab order (top to bottom, left to right, wrapping): +1 next, -1 previous.
    void Step(int delta);
    // Presses the focused control; false when nothing reacted.
    bool Submit();
    // Presses the topmost reachable cancel control (the screen's way back); false when none.
    bool Cancel();

    Selectable* focused() const { return focus_.Get(); }
    void SetFocus(Selectable* s);
    // The keys (or a pad) moved the focus last, rather than a pointer.
    bool keysInUse() const { return keysInUse_; }
    bool ringVisible() const;
    // The reachable controls as of the last update, in tab order.
    const std::vector<Selectable*>& reachable() const { return reachable_; }

    // The canvas system's part: pointers as they come (screen pixels, y up), the update after
    // each layout, and the ring's triangles.
    void OnPointer(int64_t fingerId, glm::vec2 screen, bool down);
    void Update();
    void AppendRing(std::vector<OverlayVertex>& triangles) const;

  private:
    struct Candidate {
        Selectable* selectable;
        glm::vec2 centre;
        int depth;  // draw position of its topmost element; higher is on top
    };
    // Finds the reachable controls, unless the last frame's update did.
    void Collect();
    const Candidate* Find(const Selectable* s) const;
    Selectable* MainControl() const;
    void Focus(Selectable* s);
    void Reveal(Selectable* s);

    CanvasSystem& canvas_;
    int64_t collectedFrame_ = -1;
    Ref<Selectable> focus_;
    Ref<Selectable> lastMain_;
    bool mainKnown_ = false;  // lastMain_ was seen by the last update
    // The focus last held on each screen, keyed by the screen's main control.
    std::vector<std::pair<Ref<Selectable>, Ref<Selectable>>> remembered_;
    std::vector<Candidate> candidates_;
    std::vector<Selectable*> reachable_;
    bool keysInUse_ = false;
    bool hovering_ = false;  // the mouse is over the focused control
    bool pointerMoved_ = false;
    glm::vec2 pointer_{0.f};
    UiRect ring_;
    float ringScale_ = 1.f;
    float ringRadius_ = 0.f;
};

}  // namespace platform
