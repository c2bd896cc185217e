#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "ui/anim.h"
#include "ui/ui_event.h"

namespace Korvex::UI {

class IUiManager;

// Base of every animated UI element: shows and hides its object with the in- and out-animation
// sets on real time (screens animate while the game is paused), fires the four animation
// events, and switches its canvas (and, when asked, its object) off once hidden. The element
// sits below a canvas: the canvas's root rect is not animated, so the panel is its child.
class UIElement : public platform::Component {
  public:
    static constexpr std::string_view LOOP_ANIMATIONS_ID = "UIElementLoopAnimations";
    // The id of this element's looping tweens: its instance number and LOOP_ANIMATIONS_ID, so
    // that one element's hide leaves every other element's loops running.
    std::string LoopAnimationsId() const;

    // Nearest manager among the parents, found when the element wakes.
    IUiManager* UIManager() const;

    bool disableWhenHidden = false;            // a completed hide switches the object off
    bool dontDisableCanvasWhenHidden = false;  // canvas enabled flag once hidden
    // The canvas's pointer raycaster stays off from creation on and is never toggled.
    bool disableGraphicRaycaster = false;
    bool useCustomStartAnchoredPosition = false;
    glm::vec3 customStartAnchoredPosition{0.f};
    bool executeLayoutFix = false;  // toggle child canvases each time the element turns on
    bool autoRegister = true;
    bool isVisible = true;
    bool containsChildUIElements = false;  // run time

    Anim inAnimations{AnimationType::In};
    UIEvent OnInAnimationsStart, OnInAnimationsFinish;
    std::string inAnimationsPresetCategoryName = "Uncategorized";
    std::string inAnimationsPresetName = "DefaultPreset";
    bool loadInAnimationsPresetAtRuntime = false;

    Anim outAnimations{AnimationType::Out};
    UIEvent OnOutAnimationsStart, OnOutAnimationsFinish;
    std::string outAnimationsPresetCategoryName = "Uncategorized";
    std::string outAnimationsPresetName = "DefaultPreset";
    bool loadOutAnimationsPresetAtRuntime = false;

    // Resting values, recorded when the element wakes.
    glm::vec3 startPosition{0.f}, startRotation{0.f}, startScale{1.f};
    float startAlpha = 1.f;

    // Extra real seconds a hide waits before it completes.
    float disableTimeBuffer = 0.05f;

    // Real-time waits made at set-up from the in-animation (absent before set-up).
    std::optional<float> waitDelay, waitDuration;

    platform::RectTransform* rectTransform() const { return rectTransform_.Get(); }
    platform::Canvas* canvas() const { return canvas_.Get(); }
    platform::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }
    platform::GraphicRaycaster* graphicRaycaster() const { return raycaster_.Get(); }
    bool IsShowRunning() const { return showRunning_; }
    bool IsHideRunning() const { return hideRunning_; }

    virtual void SetupElement();
    virtual void Show(bool instantAction);
    virtual void Hide(bool instantAction, bool shouldDisable);
    void Hide(bool instantAction) { Hide(instantAction, disableWhenHidden); }

    // Switch the object on when it is inactive, then Show.
    void ShowUiElement() { ExecuteShow(false); }
    void ShowUiElement(bool instantAction) { ExecuteShow(instantAction); }
    void ExecuteShow(bool instantAction);
    void HideUiElement() { ExecuteHide(false); }
    void HideUiElement(bool instantAction) { ExecuteHide(instantAction); }
    void ExecuteHide(bool instantAction) { Hide(instantAction, disableWhenHidden); }

    // Tween ids: instance number, kind and phase ("42MoveIn").
    std::string TweenId(std::string_view kind, AnimationType phase) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

  protected:
    // The creation steps; safe to call more than once (a hide may come before the wake).
    void Initialize();
    void ExecuteLayoutFix();

  private:
    platform::Routine IeShow(bool instantAction);
    platform::Routine IeHide(bool instantAction, bool shouldDisable);
    platform::Routine IeShowAgainNextFrame(bool instantAction);
    platform::Routine IeFireAfter(float seconds, UIEvent* event);
    void StartEvents(UIEvent& start, UIEvent& finish);
    void StopTweens(AnimationType phase);
    void PlayAnimation(const Anim& anim, bool instantAction);
    void PlayMove(const Move& m, bool instantAction);
    void PlayRotate(const Rotate& r, bool instantAction);
    void PlayScale(const Scale& s, bool instantAction);
    void PlayFade(const Fade& f, bool instantAction);
    glm::vec3 MoveTarget(const Move& m) const;
    glm::vec3 RestingPosition() const;
    void ResetBeforeShow();
    void ResetToStart();
    void SetCanvasEnabled(bool enabled);
    void LoadPreset(Anim& anim, const char* phaseFolder, const std::string& category,
                    const std::string& name);

    platform::Ref<platform::RectTransform> rectTransform_;
    platform::Ref<platform::Canvas> canvas_;
    platform::Ref<platform::CanvasGroup> canvasGroup_;
    platform::Ref<platform::GraphicRaycaster> raycaster_;
    platform::Ref<platform::Component> uiManager_;
    std::vector<platform::Ref<platform::Canvas>> childCanvas;
    std::vector<platform::Ref<platform::LayoutGroup>> layoutGroups;

    platform::RoutineHandle showRoutine_, hideRoutine_;
    bool showRunning_ = false, hideRunning_ = false;
    bool initialized_ = false;
};

}  // namespace Korvex::UI
