/*
 * Shows and hides a UI element by animating its position, rotation, scale and alpha between saved
 * resting values and those of an animation set. Initialize saves the resting values once;
 * SetupElement works out the event waits from the in animations. Show and Hide each stop the
 * other's coroutine and tweens, then start IeShow or IeHide, which plays the parts and finishes
 * the state change. isVisible flips as soon as the request is accepted, while showRunning_ and
 * hideRunning_ mark a coroutine still under way. Tweens are found again by ids made from the
 * instance, part and phase.
 */
#include "ui/ui_element.h"

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "ui/i_ui_manager.h"
#include "ui/ui_animation_data.h"

namespace Korvex::UI {

using platform::Canvas;
using platform::CanvasGroup;
using platform::RectTransform;
using platform::Routine;
using platform::Tween;

namespace {

const char* PhaseName(AnimationType phase) {
    switch (phase) {
        case AnimationType::In:
            return "In";
        case AnimationType::Out:
            return "Out";
        case AnimationType::State:
            return "State";
    }
    return "";
}

void ApplyEase(Tween& t, const AnimPart& p) {
    if (p.easeType == EaseType::AnimationCurve)
        t.SetEase(p.animationCurve);
    else
        t.SetEase(p.ease);
}

}  // namespace

// Gives null when no manager was found, as dynamic_cast of a null pointer is null; callers have to
// check.
IUiManager* UIElement::UIManager() const {
    return dynamic_cast<IUiManager*>(uiManager_.Get());
}

// Instance 42 with kind Move and phase Out gives "42MoveOut". PlayMove and its siblings set this
// id and StopTweens rebuilds it, so both must use the same kind words.
std::string UIElement::TweenId(std::string_view kind, AnimationType phase) const {
    std::string id = std::to_string(InstanceId());
    id += kind;
    id += PhaseName(phase);
    return id;
}

std::string UIElement::LoopAnimationsId() const {
    return std::to_string(InstanceId()) + std::string(LOOP_ANIMATIONS_ID);
}

void UIElement::Awake() {
    Initialize();
}

// Awake, OnEnable, SetupElement, Show and Hide all call this, so it works whichever comes first.
// Running the body again could save mid-animation values as the resting ones.
void UIElement::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    rectTransform_ = GetComponent<RectTransform>();
    canvas_ = GetComponentInParent<Canvas>();
    canvasGroup_ = GetComponent<CanvasGroup>();
    if (canvas_) raycaster_ = canvas_->GetComponent<platform::GraphicRaycaster>();
    if (disableGraphicRaycaster && raycaster_) raycaster_->SetEnabled(false);

    if (useCustomStartAnchoredPosition)
        startPosition = customStartAnchoredPosition;
    else if (rectTransform_)
        startPosition = rectTransform_->anchoredPosition3D();
    startRotation = transform()->localEulerAngles();
    startScale = transform()->localScale();
    // Without a group the resting alpha is 1, which PlayFade needs if it adds a group later.
    startAlpha = canvasGroup_ ? canvasGroup_->alpha : 1.f;

    childCanvas.clear();
    for (Canvas* c : gameObject()->GetComponentsInChildren<Canvas>(true))
        if (c->gameObject() != gameObject()) childCanvas.emplace_back(c);
    layoutGroups.clear();
    for (platform::LayoutGroup* g :
         gameObject()->GetComponentsInChildren<platform::LayoutGroup>(true))
        layoutGroups.emplace_back(g);
    // The climb starts at the parent and stops at the nearest ancestor holding a manager, so a
    // manager on this object itself is not found.
    for (const platform::Transform* t = transform()->parent(); t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<IUiManager*>(c.get())) {
                uiManager_ = c.get();
                break;
            }
        if (uiManager_) break;
    }

    if (loadInAnimationsPresetAtRuntime)
        LoadPreset(inAnimations, "In", inAnimationsPresetCategoryName, inAnimationsPresetName);
    if (loadOutAnimationsPresetAtRuntime)
        LoadPreset(outAnimations, "Out", outAnimationsPresetCategoryName, outAnimationsPresetName);
}

// With phaseFolder In, category Slide and name Left the path is "DUI/Animations/In/Slide/Left". If
// the preset or its data is missing, anim keeps its own settings; otherwise it is replaced as a
// whole.
void UIElement::LoadPreset(Anim& anim, const char* phaseFolder, const std::string& category,
                           const std::string& name) {
    const std::string path =
        std::string("DUI/Animations/") + phaseFolder + "/" + category + "/" + name;
    platform::GameObject* preset = platform::Resources::TryLoad(path);
    if (!preset) return;
    if (auto* data = preset->GetComponent<UIAnimationData>()) anim = data->data;
}

void UIElement::OnEnable() {
    Initialize();
    if (executeLayoutFix) ExecuteLayoutFix();
    if (useCustomStartAnchoredPosition && rectTransform_)
        rectTransform_->SetAnchoredPosition3D(customStartAnchoredPosition);
}

void UIElement::Start() {
    SetupElement();
}

void UIElement::ExecuteLayoutFix() {
    for (auto& ref : childCanvas) {
        if (Canvas* c = ref.Get()) {
            // Flipping enabled twice leaves each canvas as it was: on goes off and on again, off
            // goes on and off again.
            c->SetEnabled(!c->enabled());
            c->SetEnabled(!c->enabled());
        }
    }
}

void UIElement::SetupElement() {
    Initialize();
    std::vector<UIElement*> elements;
    gameObject()->GetComponentsInChildren<UIElement>(elements, true);
    // The list counts this element too, so a nested one makes it two.
    containsChildUIElements = elements.size() >= 2;
    // A wait that already has a value is kept. With a move of delay 0.2 and duration 0.5 and a
    // fade of delay 0 and duration 0.3, waitDelay becomes 0 and waitDuration max(0.7, 0.3) = 0.7.
    if (!waitDelay) waitDelay = inAnimations.StartDelay();
    if (!waitDuration) waitDuration = inAnimations.TotalDuration();
}

void UIElement::ExecuteShow(bool instantAction) {
    if (!gameObject() || IsDestroyPending()) return;
    if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
    Show(instantAction);
}

void UIElement::Show(bool instantAction) {
    Initialize();
    // A running hide is cancelled, or it would later turn off the canvas or the object that is
    // being shown. Clearing isVisible lets this call pass the check below.
    if (hideRunning_) {
        isVisible = false;
        StopCoroutine(hideRoutine_);
        hideRoutine_ = {};
        hideRunning_ = false;
    }
    if (!inAnimations.Enabled()) {
        platform::Log::Warning("[UI] [" + gameObject()->name() +
                               "] You are trying to SHOW the  UIElement, but you didn't enable any "
                               "IN animations. To fix this warning you should enable at least one "
                               "IN animation.");
        return;
    }
    if (isVisible) return;
    StartEvents(OnInAnimationsStart, OnInAnimationsFinish);
    StopTweens(AnimationType::Out);
    showRunning_ = true;
    showRoutine_ = StartCoroutine(IeShow(instantAction));
    if (!showRoutine_) showRunning_ = false;
    isVisible = true;
    if (disableWhenHidden && containsChildUIElements)
        StartCoroutine(IeShowAgainNextFrame(instantAction));
    ExecuteLayoutFix();
}

Routine UIElement::IeShowAgainNextFrame(bool instantAction) {
    co_await platform::NextFrame{};
    Show(instantAction);
}

Routine UIElement::IeShow(bool instantAction) {
    co_await platform::NextFrame{};
    SetCanvasEnabled(true);
    // Enabled parts write their start pose in PlayAnimation, so the reset has to come first;
    // afterwards it would overwrite the starting scale.
    ResetBeforeShow();
    PlayAnimation(inAnimations, instantAction);
    if (!instantAction && inAnimations.TotalDuration() >= 0.f)
        co_await platform::WaitForSecondsRealtime(waitDuration.value_or(0.f));
    // Lands exactly on the resting values whatever the tweens reached. An instant show gets here
    // without the timed wait.
    ResetToStart();
    showRunning_ = false;
    showRoutine_ = {};
}

void UIElement::Hide(bool instantAction, bool shouldDisable) {
    Initialize();
    if (showRunning_) {
        isVisible = true;
        StopCoroutine(showRoutine_);
        showRoutine_ = {};
        showRunning_ = false;
    }
    if (!outAnimations.Enabled()) {
        platform::Log::Warning("[UI] [" + gameObject()->name() +
                               "] You are trying to HIDE the UIElement, but you didn't enable any "
                               "OUT animations. To fix this warning you should enable at least one "
                               "OUT animation.");
        return;
    }
    if (!isVisible) return;
    // An instant hide raises no events, unlike an instant show.
    if (!instantAction) StartEvents(OnOutAnimationsStart, OnOutAnimationsFinish);
    StopTweens(AnimationType::In);
    // Set before the start: an instant hide without disabling has no wait in IeHide, so it can
    // clear the flag during StartCoroutine, and setting it afterwards would leave it true.
    hideRunning_ = true;
    hideRoutine_ = StartCoroutine(IeHide(instantAction, shouldDisable));
    if (!hideRoutine_) hideRunning_ = false;
    isVisible = false;
}

Routine UIElement::IeHide(bool instantAction, bool shouldDisable) {
    // Both loops measure from this one start, so the buffer is counted once. With 0.5 seconds of
    // animation and a buffer of 0.05 the object goes off after 0.55 seconds, not 0.6; an instant
    // hide waits for the buffer alone.
    const double start = platform::Time::realtimeSinceStartup();
    auto elapsed = [start] { return platform::Time::realtimeSinceStartup() - start; };
    Tween::KillId(LoopAnimationsId());
    PlayAnimation(outAnimations, instantAction);
    const double total = double(outAnimations.TotalDuration()) + disableTimeBuffer;
    if (shouldDisable) {
        while (elapsed() < disableTimeBuffer) co_await platform::NextFrame{};
        if (!instantAction)
            while (elapsed() < total) co_await platform::NextFrame{};
        // State is settled before SetActive, so code run by switching the object off sees the hide
        // as finished.
        hideRunning_ = false;
        hideRoutine_ = {};
        SetCanvasEnabled(dontDisableCanvasWhenHidden);
        gameObject()->SetActive(false);
        co_return;
    }
    if (!instantAction)
        while (elapsed() < total) co_await platform::NextFrame{};
    // The flag is passed as the enabled state: true leaves the canvas on, false turns it off.
    SetCanvasEnabled(dontDisableCanvasWhenHidden);
    hideRunning_ = false;
    hideRoutine_ = {};
}

void UIElement::StartEvents(UIEvent& start, UIEvent& finish) {
    if (waitDelay) StartCoroutine(IeFireAfter(*waitDelay, &start));
    if (waitDuration) StartCoroutine(IeFireAfter(*waitDuration, &finish));
}

// The coroutine keeps a bare pointer, so the event has to live until the wait ends.
Routine UIElement::IeFireAfter(float seconds, UIEvent* event) {
    co_await platform::WaitForSecondsRealtime(seconds);
    event->Invoke();
}

void UIElement::StopTweens(AnimationType phase) {
    for (const char* kind : {"Move", "Rotate", "Scale", "Fade"})
        Tween::KillId(TweenId(kind, phase));
}

void UIElement::SetCanvasEnabled(bool enabled) {
    if (Canvas* c = canvas_.Get()) c->SetEnabled(enabled);
    if (!disableGraphicRaycaster)
        if (platform::GraphicRaycaster* r = raycaster_.Get()) r->SetEnabled(enabled);
}

glm::vec3 UIElement::RestingPosition() const {
    return useCustomStartAnchoredPosition ? customStartAnchoredPosition : startPosition;
}

glm::vec3 UIElement::MoveTarget(const Move& m) const {
    const glm::vec3 rest = RestingPosition();
    if (m.moveDirection == MoveDirection::CustomPosition) return m.customPosition;
    glm::vec2 root(0.f), own(0.f), pivot(0.5f);
    if (Canvas* c = canvas_.Get()) root = c->size();
    if (RectTransform* rt = rectTransform_.Get()) {
        own = rt->size();
        pivot = rt->pivot;
    }
    // For a centred anchor and pivot this puts the element just outside the canvas. A 1080 x 1920
    // canvas and a 200 x 100 element give X = 540 + 100 = 640 and Y = 960 + 50 = 1010; Left then
    // returns x = -640, with the element's right edge at -540, the canvas's left edge.
    const float X = root.x / 2 + own.x * pivot.x;
    const float Y = root.y / 2 + own.y * pivot.y;
    switch (m.moveDirection) {
        case MoveDirection::Left:
            return {-X, rest.y, rest.z};
        case MoveDirection::Right:
            return {X, rest.y, rest.z};
        case MoveDirection::Top:
            return {rest.x, Y, rest.z};
        case MoveDirection::Bottom:
            return {rest.x, -Y, rest.z};
        case MoveDirection::TopLeft:
            return {-X, Y, rest.z};
        case MoveDirection::TopCenter:
            return {0.f, Y, rest.z};
        case MoveDirection::TopRight:
            return {X, Y, rest.z};
        case MoveDirection::MiddleLeft:
            return {-X, 0.f, rest.z};
        case MoveDirection::MiddleCenter:
            return {0.f, 0.f, rest.z};
        case MoveDirection::MiddleRight:
            return {X, 0.f, rest.z};
        case MoveDirection::BottomLeft:
            return {-X, -Y, rest.z};
        case MoveDirection::BottomCenter:
            return {0.f, -Y, rest.z};
        case MoveDirection::BottomRight:
            return {X, -Y, rest.z};
        case MoveDirection::CustomPosition:
            break;
    }
    return m.customPosition;
}

void UIElement::PlayAnimation(const Anim& anim, bool instantAction) {
    if (anim.move.enabled) PlayMove(anim.move, instantAction);
    if (anim.rotate.enabled) PlayRotate(anim.rotate, instantAction);
    if (anim.scale.enabled) PlayScale(anim.scale, instantAction);
    if (anim.fade.enabled) PlayFade(anim.fade, instantAction);
}

// Each part picks its start and end from the phase: In comes from the part's value to the
// resting one, Out goes from the resting value to the part's, State offsets the resting value.
void UIElement::PlayMove(const Move& m, bool instantAction) {
    RectTransform* rt = rectTransform_.Get();
    if (!rt) return;
    const glm::vec3 rest = RestingPosition();
    glm::vec3 from = rt->anchoredPosition3D(), to = rest;
    switch (m.animationType) {
        case AnimationType::In:
            from = MoveTarget(m);
            break;
        case AnimationType::Out:
            from = rest;
            to = MoveTarget(m);
            break;
        case AnimationType::State:
            to = rest + m.customPosition;
            break;
    }
    // In and Out jump to their start at once, even with a startDelay, so the element waits in its
    // start pose. State begins wherever the element is now.
    if (m.animationType != AnimationType::State) rt->SetAnchoredPosition3D(from);
    if (instantAction) {
        rt->SetAnchoredPosition3D(to);
        return;
    }
    Tween t = Tween::To([rt] { return rt->anchoredPosition3D(); },
                        [rt](const glm::vec3& p) { rt->SetAnchoredPosition3D(p); }, to, m.duration);
    ApplyEase(t, m);
    // Real time here matches the real-time waits in IeShow and IeHide, so a paused game time does
    // not pull them apart.
    t.SetDelay(m.startDelay)
        .SetIgnoreTimeScale()
        .SetTarget(rt)
        .SetId(TweenId("Move", m.animationType));
}

void UIElement::PlayRotate(const Rotate& r, bool instantAction) {
    platform::Transform* tr = transform();
    glm::vec3 to = startRotation;
    switch (r.animationType) {
        case AnimationType::In:
            tr->SetLocalEulerAngles(r.rotation);
            break;
        case AnimationType::Out:
            tr->SetLocalEulerAngles(startRotation);
            to = r.rotation;
            break;
        case AnimationType::State:
            // State adds degrees per axis: a rest of 10 and a rotation of 90 give 100.
            to = startRotation + r.rotation;
            break;
    }
    if (instantAction) {
        tr->SetLocalEulerAngles(to);
        return;
    }
    Tween t = platform::TweenLocalRotation(tr, to, r.duration, r.rotateMode);
    ApplyEase(t, r);
    t.SetDelay(r.startDelay).SetIgnoreTimeScale().SetId(TweenId("Rotate", r.animationType));
}

void UIElement::PlayScale(const Scale& s, bool instantAction) {
    platform::Transform* tr = transform();
    glm::vec3 to = startScale;
    switch (s.animationType) {
        case AnimationType::In:
            tr->SetLocalScale(s.scale);
            break;
        case AnimationType::Out:
            tr->SetLocalScale(startScale);
            to = s.scale;
            break;
        case AnimationType::State:
            // The offset is added, not multiplied: a resting scale of 1 and a part of 0.2 give
            // 1.2, and a part of 1 gives 2.
            to = startScale + s.scale;
            break;
    }
    if (instantAction) {
        tr->SetLocalScale(to);
        return;
    }
    Tween t = platform::TweenLocalScale(tr, to, s.duration);
    ApplyEase(t, s);
    t.SetDelay(s.startDelay).SetIgnoreTimeScale().SetId(TweenId("Scale", s.animationType));
}

void UIElement::PlayFade(const Fade& f, bool instantAction) {
    if (!canvasGroup_) canvasGroup_ = gameObject()->AddComponent<CanvasGroup>();
    CanvasGroup* g = canvasGroup_.Get();
    // State goes to this alpha itself, not to an offset: 0.4 ends at 0.4 whatever startAlpha is.
    // In and Out replace it.
    float to = f.alpha;
    switch (f.animationType) {
        case AnimationType::In:
            g->alpha = 0.f;
            g->interactable = g->blocksRaycasts = true;
            to = startAlpha;
            break;
        case AnimationType::Out:
            g->alpha = startAlpha;
            // Input is cut as the fade out begins, not when it ends, so a fading element does not
            // take presses.
            g->interactable = g->blocksRaycasts = false;
            to = 0.f;
            break;
        case AnimationType::State:
            break;
    }
    if (instantAction) {
        g->alpha = to;
        return;
    }
    Tween t = Tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, f.duration);
    ApplyEase(t, f);
    t.SetDelay(f.startDelay)
        .SetIgnoreTimeScale()
        .SetTarget(g)
        .SetId(TweenId("Fade", f.animationType));
}

void UIElement::ResetBeforeShow() {
    transform()->SetEulerAngles(startRotation);
    transform()->SetLocalScale(startScale);
    if (!inAnimations.move.enabled && rectTransform_)
        rectTransform_->SetAnchoredPosition3D(RestingPosition());
    if (!inAnimations.fade.enabled && canvasGroup_) canvasGroup_->alpha = 1.f;
}

void UIElement::ResetToStart() {
    if (RectTransform* rt = rectTransform_.Get()) rt->SetAnchoredPosition3D(RestingPosition());
    transform()->SetLocalEulerAngles(startRotation);
    transform()->SetLocalScale(startScale);
    if (CanvasGroup* g = canvasGroup_.Get()) g->alpha = startAlpha;
    // Dead references go first because the loop uses Get() without a null check.
    std::erase_if(layoutGroups, [](const auto& ref) { return !ref; });
    for (auto& ref : layoutGroups) {
        platform::LayoutGroup* g = ref.Get();
        // Off then on leaves every group enabled, whereas ExecuteLayoutFix keeps the earlier
        // state.
        g->SetEnabled(false);
        g->SetEnabled(true);
    }
}

}  // namespace Korvex::UI
