/*
 * Drives panels, their shared backgrounds and their tweens through a real engine, with a test
 * driver advancing the frames. A fixture test usually calls MakeManager, then MakePanel for each
 * panel, adjusts the panels' fields, and calls Finish to close the build. It then steps frames or
 * seconds and checks visibility, the background queue and the hook counters. The manager and its
 * queue are shared by the panels of one test, so borrowing by one panel shows in what is left for
 * the next. Times in the tests follow from the delays and durations given to FadeAnim.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic_raycaster.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/render/screen.h"
#include "platform/tween/tween_engine.h"
#include "ui/base_ui.h"
#include "ui/ui_animation_data.h"
#include "ui/ui_background.h"
#include "ui/ui_manager_singleton.h"
#include "ui/ui_panel.h"
#include "ui/ui_tweens.h"

using namespace platform;
using namespace Korvex::UI;

namespace {

// The singleton template takes its own subclass as parameter, so this empty class is what gives
// the tests a concrete manager type to add as a component.
class TestUiManager : public UIManagerSingleton<TestUiManager> {};

// Counts the four animation hooks the panel's events reach.
class HookCounter : public BaseUI {
  public:
    int inStart = 0, inFinish = 0, outStart = 0, outFinish = 0;
    // The overrides only count and do not call the base versions. A count above 1 therefore
    // reveals an event that fired twice, which a flag would hide.
    void OnInAnimationStart() override { ++inStart; }
    void OnInAnimationFinish() override { ++inFinish; }
    void OnOutAnimationStart() override { ++outStart; }
    void OnOutAnimationFinish() override { ++outFinish; }
};

// Enables the fade and leaves the other parts as Anim constructs them, so the fade alone sets the
// timing: a delay of 0.1 and a duration of 0.3 end at 0.4 s.
Anim FadeAnim(AnimationType type, float delay, float duration) {
    Anim a(type);
    a.fade.enabled = true;
    a.fade.startDelay = delay;
    a.fade.duration = duration;
    return a;
}

// A manager with a background template and panels on canvases of their own, on a 1920 × 1080
// screen (one canvas unit per pixel).
class PanelTest : public ::testing::Test {
  protected:
    // The engine has to exist before the tween engine and the driver, since both are constructed
    // on a reference to it. The screen size is fixed first because the move tests compute their
    // targets from it.
    void SetUp() override {
        Application::ResetForTests();
        Screen::SetSize(1920, 1080);
        EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<Engine>(o);
        tweens = std::make_unique<TweenEngine>(*engine);
        driver = std::make_unique<TestDriver>(*engine);
    }
    // Runs even when an ASSERT ends a test early, which is why the time scale is restored here and
    // not in the tests that set it to 0. The driver goes before the engine it refers to, and the
    // tween engine is kept through Shutdown but released before the engine itself.
    void TearDown() override {
        Time::SetTimeScale(1.f);
        driver.reset();
        engine->Shutdown();
        tweens.reset();
        engine.reset();
    }

    // Builds the manager (with `withBackground` a template below it) inside one build, so
    // every Awake sees the finished tree.
    TestUiManager* MakeManager(bool withBackground = true) {
        // The build stays open when this method returns. MakePanel adds to the same build, and
        // Finish closes it.
        engine->BeginBuild(engine->ActiveSceneHandle());
        GameObject* go = GameObject::Create("UI");
        if (withBackground) {
            GameObject* bgGo = GameObject::Create("Background", go->transform());
            bgGo->AddComponent<RectTransform>();
            auto* c = bgGo->AddComponent<Canvas>();
            auto* b = bgGo->AddComponent<UIBackground>();
            GameObject* el = GameObject::Create("Dim", bgGo->transform());
            el->AddComponent<RectTransform>()->Stretch();
            auto* img = el->AddComponent<Image>();
            // This colour is the default that an untinted background must return to in the tint
            // test.
            img->color = {0.f, 0.f, 0.f, 0.6f};
            auto* e = el->AddComponent<UIElement>();
            // The dimmer fades without delay in 0.2 s, so it is done before a panel from
            // MakePanel, which needs 0.4 s.
            e->inAnimations = FadeAnim(AnimationType::In, 0.f, 0.2f);
            e->outAnimations = FadeAnim(AnimationType::Out, 0.f, 0.2f);
            b->uiElement = e;
            b->canvas = c;
            b->bgImg = img;
            // Stays null when no template is asked for, and the manager then receives a null
            // background, the case the missing-template test relies on.
            pendingBackground = b;
        }
        // The background is assigned after the component is added. That order works only because
        // the open build holds Awake back until Finish.
        manager = go->AddComponent<TestUiManager>();
        manager->background = pendingBackground;
        managerGo = go;
        return manager;
    }

    // A panel below the manager with in- and out-fades of 0.3 s starting 0.1 s in.
    HookCounter* MakePanel(const char* name, bool startHidden = true, int sortingOrder = 10) {
        // Needs managerGo, so MakeManager has to run first. Each panel gets a canvas of its own,
        // which lets panels differ in sorting order and be switched on and off separately.
        GameObject* cgo = GameObject::Create(std::string(name) + "Canvas", managerGo->transform());
        cgo->AddComponent<RectTransform>();
        // A borrowed background is placed one below this value, so panels in one test should be
        // spaced by more than 1 if their dimmers are to stay apart.
        cgo->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        cgo->AddComponent<GraphicRaycaster>();
        GameObject* pgo = GameObject::Create(name, cgo->transform());
        pgo->AddComponent<RectTransform>()->Stretch();
        auto* p = pgo->AddComponent<UIPanel>();
        p->startHidden = startHidden;
        p->inAnimations = FadeAnim(AnimationType::In, 0.1f, 0.3f);
        p->outAnimations = FadeAnim(AnimationType::Out, 0.1f, 0.3f);
        auto* h = pgo->AddComponent<HookCounter>();
        // Links the counter to its panel before Awake runs. The tests also reach the panel through
        // this pointer.
        h->uiPanel = p;
        return h;
    }

    // Call once after the last MakePanel. Fields that are read at start-up, such as animateAtStart
    // or the preset names, must be set before it.
    void Finish() { engine->EndBuild(); }

    // Looks at direct children only. Lent and queued backgrounds both count, so the result is the
    // pool's full size and not the number still free.
    int BackgroundObjects() const {
        int n = 0;
        for (Transform* t : managerGo->transform()->children())
            if (t->gameObject()->GetComponent<UIBackground>()) ++n;
        return n;
    }

    // Declared ahead of the two objects built on it, so it would also outlive them under the
    // reverse order of member destruction.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenEngine> tweens;
    std::unique_ptr<TestDriver> driver;
    // The raw pointers below are borrowed: the fixture never deletes these objects, and they must
    // not be used once TearDown has begun.
    TestUiManager* manager = nullptr;
    GameObject* managerGo = nullptr;
    UIBackground* pendingBackground = nullptr;
};

TEST_F(PanelTest, AnimatedShowFiresInEventsOnRealTimeAndShowingAgainDoesNothing) {
    MakeManager();
    HookCounter* h = MakePanel("Pause");
    Finish();
    driver->Step(2);
    UIPanel* p = h->uiPanel.Get();
    ASSERT_FALSE(p->isVisible);
    // The template and its one clone are both waiting in the queue.
    ASSERT_EQ(manager->backgroundQueue.size(), 2u);

    Time::SetTimeScale(0.f);  // screens animate while the game is paused
    h->Show();
    EXPECT_TRUE(p->isVisible);
    EXPECT_TRUE(p->bg);
    EXPECT_EQ(manager->backgroundQueue.size(), 1u);
    // The in-fade starts at 0.1 s and ends at 0.4 s. The three steps land at 0.05 s (before the
    // start), 0.15 s (running) and 0.45 s (finished), clear of both edges so frame rounding cannot
    // change the outcome.
    driver->StepSeconds(0.05f);
    EXPECT_EQ(h->inStart, 0);
    driver->StepSeconds(0.1f);
    EXPECT_EQ(h->inStart, 1);
    EXPECT_EQ(h->inFinish, 0);
    driver->StepSeconds(0.3f);
    EXPECT_EQ(h->inFinish, 1);
    EXPECT_TRUE(p->canvas()->enabled());
    EXPECT_FLOAT_EQ(p->canvasGroup()->alpha, 1.f);

    // The second Show comes while the panel is fully visible. Waiting 0.5 s would cover a whole
    // 0.4 s replay, so unchanged counters prove that none ran, and the same pointer and queue size
    // prove that no second background was taken.
    UIBackground* held = p->bg.Get();
    h->Show();
    driver->StepSeconds(0.5f);
    EXPECT_EQ(p->bg.Get(), held);
    EXPECT_EQ(manager->backgroundQueue.size(), 1u);
    EXPECT_EQ(h->inStart, 1);
    EXPECT_EQ(h->inFinish, 1);
}

TEST_F(PanelTest, HideDuringTheFirstFrameOfAShowReturnsTheBackground) {
    MakeManager();
    HookCounter* h = MakePanel("Settings");
    Finish();
    driver->Step(2);
    UIPanel* p = h->uiPanel.Get();
    h->Show();
    // No frame is stepped between Show and Hide, so the show is still in progress here. Without
    // this check the test could pass while covering only an ordinary hide.
    ASSERT_TRUE(p->IsShowRunning());
    h->Hide();
    EXPECT_FALSE(p->isVisible);
    EXPECT_FALSE(p->bg);
    // The background is back in the queue at once, not after the out-animation has played.
    EXPECT_EQ(manager->backgroundQueue.size(), 2u);
    // The out-fade ends at 0.4 s, so 0.6 s leaves room for the canvas to be switched off
    // afterwards.
    driver->StepSeconds(0.6f);
    EXPECT_FALSE(p->canvas()->enabled());
    EXPECT_EQ(h->outStart, 1);
    EXPECT_EQ(h->outFinish, 1);
}

TEST_F(PanelTest, InstantHideWithDisableSwitchesTheObjectOffAfterTheBufferAndFiresNoOutEvent) {
    MakeManager();
    HookCounter* h = MakePanel("Tutorial", /*startHidden=*/false);
    Finish();
    driver->Step(2);
    UIPanel* p = h->uiPanel.Get();
    ASSERT_TRUE(p->isVisible);
    ASSERT_TRUE(p->bg);  // a panel that starts visible holds its background at once

    // With scaled time stopped, the wait measured below can only elapse on real time.
    Time::SetTimeScale(0.f);
    const double start = Time::realtimeSinceStartup();
    // The arguments ask for an instant hide and for the object to be disabled afterwards.
    // Visibility changes in the call itself, while the object stays active for a short buffer.
    p->Hide(true, true);
    EXPECT_FALSE(p->isVisible);
    driver->Step(1);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    ASSERT_TRUE(driver->StepUntil([&] { return !p->gameObject()->activeSelf(); }, 30));
    // The switch-off must come no sooner than 0.05 s and before 0.1 s. The 1e-6 absorbs
    // floating-point error in the subtraction.
    EXPECT_GE(Time::realtimeSinceStartup() - start, 0.05 - 1e-6);
    EXPECT_LT(Time::realtimeSinceStartup() - start, 0.1);
    EXPECT_FALSE(p->canvas()->enabled());
    // A full second is longer than the 0.4 s out-fade, so an event fired by mistake would have
    // been counted by now.
    driver->StepSeconds(1.f);
    EXPECT_EQ(h->outStart, 0);
    EXPECT_EQ(h->outFinish, 0);
}

TEST_F(PanelTest, BackgroundPoolLendsOnePerPanelAndGrowsByOneCloneWhenEmpty) {
    MakeManager();
    HookCounter* a = MakePanel("A", true, 10);
    HookCounter* b = MakePanel("B", true, 20);
    HookCounter* c = MakePanel("C", true, 30);
    Finish();
    driver->Step(2);
    EXPECT_EQ(BackgroundObjects(), 2);  // one clone and the template

    a->Show();
    b->Show();
    // Two panels use up the template and its clone, which makes the next Show the one that must
    // enlarge the pool.
    EXPECT_TRUE(manager->backgroundQueue.empty());
    // The sorting order is the panel's minus one, 10 giving 9, so the dimmer covers lower panels
    // but stays behind its own.
    EXPECT_EQ(a->uiPanel->bg->canvas->sortingOrder, 9);
    EXPECT_EQ(b->uiPanel->bg->canvas->sortingOrder, 19);
    c->Show();
    // Three objects are the template and two clones. The clone is made on demand, and the two
    // already lent are not taken back.
    EXPECT_EQ(BackgroundObjects(), 3);
    ASSERT_TRUE(c->uiPanel->bg);
    EXPECT_NE(c->uiPanel->bg.Get(), a->uiPanel->bg.Get());
    EXPECT_NE(c->uiPanel->bg.Get(), b->uiPanel->bg.Get());
    EXPECT_EQ(c->uiPanel->bg->canvas->sortingOrder, 29);

    // Lets the 0.4 s in-fades finish, so the hides below start from fully shown panels.
    driver->StepSeconds(0.5f);
    for (HookCounter* h : {a, b, c}) h->Hide();
    EXPECT_EQ(manager->backgroundQueue.size(), 3u);
    driver->StepSeconds(0.5f);
    // Backgrounds return to the queue at once, but their canvases are checked only after their own
    // fade-out has had time to end.
    for (auto& bg : manager->backgroundQueue) EXPECT_FALSE(bg->canvas->enabled());
}

TEST_F(PanelTest, TintedBackgroundTakesThePanelColourAndTheNextBorrowerGetsTheDefault) {
    MakeManager();
    HookCounter* a = MakePanel("A");
    a->uiPanel->newColorBackground = true;
    a->uiPanel->backgroundColor = {0.2f, 0.f, 0.f, 0.8f};
    Finish();
    driver->Step(2);
    a->Show();
    UIBackground* bg = a->uiPanel->bg.Get();
    EXPECT_EQ(bg->bgImg->color, glm::vec4(0.2f, 0.f, 0.f, 0.8f));
    // Calling SetInfo with a sorting order alone acts as the next, untinted borrower. The
    // template's colour must come back, or one panel's tint would leak into another.
    bg->SetInfo(5);
    EXPECT_EQ(bg->bgImg->color, glm::vec4(0.f, 0.f, 0.f, 0.6f));
}

TEST_F(PanelTest, PanelWithoutInAnimationsWarnsAndNeverShowsNorTakesABackground) {
    MakeManager();
    HookCounter* h = MakePanel("Broken");
    // A freshly constructed Anim has no enabled part, so it replaces the fade from MakePanel with
    // a set that cannot play.
    h->uiPanel->inAnimations = Anim(AnimationType::In);
    Finish();
    driver->Step(2);
    h->Show();
    driver->StepSeconds(0.5f);
    EXPECT_FALSE(h->IsVisible());
    EXPECT_FALSE(h->uiPanel->bg);
    // The queue is still full, so the refusal comes without a background being lost.
    EXPECT_EQ(manager->backgroundQueue.size(), 2u);
    // The two spaces before UIElement belong to the expected text, so tidying them here alone
    // would break the match.
    EXPECT_TRUE(driver->LogContains(
        "[UI] [Broken] You are trying to SHOW the  UIElement, but you didn't enable any IN "
        "animations. To fix this warning you should enable at least one IN animation."));
}

TEST_F(PanelTest, PanelWithoutOutAnimationsWarnsAndStaysVisible) {
    MakeManager();
    HookCounter* h = MakePanel("Sticky", /*startHidden=*/false);
    // Only the out set is emptied. The panel starts visible, so Hide is the one transition under
    // test, and the panel must keep its background when it is refused.
    h->uiPanel->outAnimations = Anim(AnimationType::Out);
    Finish();
    driver->Step(2);
    h->Hide();
    driver->StepSeconds(0.5f);
    EXPECT_TRUE(h->IsVisible());
    EXPECT_TRUE(h->uiPanel->bg);
    EXPECT_TRUE(driver->LogContains(
        "[UI] [Sticky] You are trying to HIDE the UIElement, but you didn't enable any OUT "
        "animations. To fix this warning you should enable at least one OUT animation."));
}

TEST_F(PanelTest, MissingManagerOrTemplateIsReportedAndSkipped) {
    MakeManager(/*withBackground=*/false);
    Finish();
    EXPECT_TRUE(driver->LogContains("No background attached"));

    // This canvas is created without a parent and after the build has closed, so the panel does
    // not sit below the manager object.
    GameObject* cgo = GameObject::Create("LoneCanvas");
    cgo->AddComponent<RectTransform>();
    cgo->AddComponent<Canvas>();
    GameObject* pgo = GameObject::Create("Lone", cgo->transform());
    pgo->AddComponent<RectTransform>();
    auto* p = pgo->AddComponent<UIPanel>();
    p->startHidden = true;
    p->inAnimations = FadeAnim(AnimationType::In, 0.f, 0.2f);
    p->outAnimations = FadeAnim(AnimationType::Out, 0.f, 0.2f);
    driver->Step(2);
    p->Show(false);
    EXPECT_TRUE(driver->LogContains("Cannot find UiManager"));
    EXPECT_TRUE(p->isVisible);  // the panel still shows, without a dimmer
}

TEST_F(PanelTest, AnimateAtStartHidesAtOnceThenShowsAfterTheInDelay) {
    MakeManager();
    HookCounter* h = MakePanel("Menu", /*startHidden=*/false);
    h->uiPanel->animateAtStart = true;
    h->uiPanel->disableWhenHidden = true;
    Finish();
    driver->Step(1);
    // The panel is hidden after one frame although startHidden is false, since the entrance has to
    // begin from the hidden state.
    EXPECT_FALSE(h->IsVisible());
    driver->StepSeconds(0.6f);
    EXPECT_TRUE(h->IsVisible());
    // disableWhenHidden is set, yet the object must be active at the end: the hide at start may
    // not leave it switched off, or the show could not complete.
    EXPECT_TRUE(h->gameObject()->activeSelf());
    EXPECT_TRUE(h->uiPanel->bg);
}

// Where an instant out-move leaves a 400 × 200 element with its pivot at the centre, resting at
// (10, 20, 5), on a 1920 × 1080 canvas: X = 960 + 200, Y = 540 + 100.
TEST_F(PanelTest, MoveTargetsFollowTheRootCanvasAndTheElementSize) {
    struct Case {
        MoveDirection dir;
        glm::vec3 expected;
    };
    const float X = 1160.f, Y = 640.f;
    // Left, Right, Top and Bottom change one axis and keep the other at rest, so Left gives y =
    // 20. The two-part names set both axes, so MiddleLeft gives y = 0. Depth stays 5 except for
    // CustomPosition, which replaces all three values.
    const Case cases[] = {
        {MoveDirection::Left, {-X, 20, 5}},       {MoveDirection::Right, {X, 20, 5}},
        {MoveDirection::Top, {10, Y, 5}},         {MoveDirection::Bottom, {10, -Y, 5}},
        {MoveDirection::TopLeft, {-X, Y, 5}},     {MoveDirection::TopCenter, {0, Y, 5}},
        {MoveDirection::TopRight, {X, Y, 5}},     {MoveDirection::MiddleLeft, {-X, 0, 5}},
        {MoveDirection::MiddleCenter, {0, 0, 5}}, {MoveDirection::MiddleRight, {X, 0, 5}},
        {MoveDirection::BottomLeft, {-X, -Y, 5}}, {MoveDirection::BottomCenter, {0, -Y, 5}},
        {MoveDirection::BottomRight, {X, -Y, 5}}, {MoveDirection::CustomPosition, {7, 8, 9}},
    };
    MakeManager();
    Finish();
    for (const Case& c : cases) {
        // A new canvas and element for each case keep the resting position at (10, 20, 5),
        // independent of where the previous case moved to.
        GameObject* cgo = GameObject::Create("MoveCanvas");
        cgo->AddComponent<RectTransform>();
        cgo->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Mover", cgo->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {400.f, 200.f};
        rt->SetAnchoredPosition3D({10.f, 20.f, 5.f});
        auto* e = go->AddComponent<UIElement>();
        e->inAnimations = FadeAnim(AnimationType::In, 0.f, 0.1f);
        e->outAnimations = Anim(AnimationType::Out);
        e->outAnimations.move.enabled = true;
        e->outAnimations.move.moveDirection = c.dir;
        // Set in every case, so the other directions also prove that they ignore it.
        e->outAnimations.move.customPosition = {7.f, 8.f, 9.f};
        // No frame is stepped before the check, so an instant hide has to place the element within
        // the call.
        e->Hide(true, false);
        EXPECT_EQ(rt->anchoredPosition3D(), c.expected) << int(c.dir);
        Destroy(cgo);
    }
}

TEST_F(PanelTest, AnimatedMoveInStartsOffScreenAndEndsAtRest) {
    MakeManager();
    HookCounter* h = MakePanel("Slide");
    Anim in(AnimationType::In);
    in.move.enabled = true;
    in.move.moveDirection = MoveDirection::Bottom;
    in.move.duration = 0.4f;
    h->uiPanel->inAnimations = in;
    Finish();
    driver->Step(2);
    h->Show();
    driver->Step(2);
    RectTransform* rt = h->uiPanel->rectTransform();
    // By the rule of the move table, a full-height panel starts near -(540 + 540) = -1080. Two
    // frames of a 0.4 s move leave it well below -500.
    EXPECT_LT(rt->anchoredPosition().y, -500.f);
    // The id joins the instance id, the part and the direction, so instance 12 gives "12MoveIn".
    // The instance id keeps panels from stopping each other's tweens.
    EXPECT_TRUE(h->uiPanel->TweenId("Move", AnimationType::In) ==
                std::to_string(h->uiPanel->InstanceId()) + "MoveIn");
    EXPECT_TRUE(Tween::IsTweening(h->uiPanel->TweenId("Move", AnimationType::In)));
    driver->StepSeconds(0.6f);
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0.f));
}

TEST_F(PanelTest, RaycasterFollowsTheCanvasUnlessSwitchedOffForGood) {
    MakeManager();
    HookCounter* normal = MakePanel("Normal");
    HookCounter* inert = MakePanel("Inert");
    // Both panels are shown in the same way, so this field alone accounts for the different
    // raycaster states at the end.
    inert->uiPanel->disableGraphicRaycaster = true;
    Finish();
    driver->Step(2);
    EXPECT_FALSE(normal->uiPanel->graphicRaycaster()->enabled());
    normal->Show();
    inert->Show();
    driver->StepSeconds(0.6f);
    EXPECT_TRUE(normal->uiPanel->canvas()->enabled());
    EXPECT_TRUE(normal->uiPanel->graphicRaycaster()->enabled());
    EXPECT_TRUE(inert->uiPanel->canvas()->enabled());
    EXPECT_FALSE(inert->uiPanel->graphicRaycaster()->enabled());
}

TEST_F(PanelTest, FillTweenClampsItsTargetAndDiesWithTheImage) {
    GameObject* go = GameObject::Create("Bar");
    go->AddComponent<RectTransform>();
    auto* img = go->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->SetFillAmount(0.f);
    // The target 3 is cut to 1. Halfway through, an even tween to 1 reads about 0.5, while one to
    // 3 would read 1.5 and break the upper bound below.
    TweenFillAmount(img, 3.f, 0.5f);
    driver->StepSeconds(0.25f);
    EXPECT_GT(img->fillAmount(), 0.2f);
    EXPECT_LT(img->fillAmount(), 1.f);
    driver->StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.f);

    TweenFillAmount(img, -1.f, 1.f);
    EXPECT_TRUE(Tween::IsTweeningTarget(img));
    // The image goes while its tween is still running, which is the case the count of 0 below
    // checks.
    DestroyImmediate(go);
    driver->StepSeconds(1.f);  // the tween ends with its image instead of writing to it
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(PanelTest, HideStopsOnlyItsOwnLoopingTweens) {
    MakeManager();
    HookCounter* a = MakePanel("A", /*startHidden=*/false);
    HookCounter* b = MakePanel("B", /*startHidden=*/false);
    Finish();
    driver->Step(2);
    float pulseA = 0.f, pulseB = 0.f;
    // Each pair ties a panel to its own float. The lambdas copy the pointer, so the two tweens
    // share nothing but the kind of id they carry.
    for (auto [h, value] : {std::pair{a, &pulseA}, std::pair{b, &pulseB}})
        Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1.f, 0.5f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetIgnoreTimeScale()
            .SetId(h->uiPanel->LoopAnimationsId());
    a->Hide();
    driver->Step(2);
    // The looping tweens would not end by themselves, so a missing id means that Hide stopped it,
    // and B's survival shows that the stop went by id.
    EXPECT_FALSE(Tween::IsTweening(a->uiPanel->LoopAnimationsId()));
    EXPECT_TRUE(Tween::IsTweening(b->uiPanel->LoopAnimationsId()));
}

TEST(AnimTest, DerivedValuesCountOnlyEnabledParts) {
    struct Case {
        bool move, fade;
        float expectedDelay, expectedTotal;
    };
    // The start delay is the smallest among enabled parts and the total is the latest end. Move
    // ends at 0.2 + 0.5 = 0.7 and fade at 0.4 + 1 = 1.4, so both together give 0.2 and 1.4,
    // counted from zero and not from the first start.
    const Case cases[] = {{false, false, 0.f, 0.f},
                          {true, false, 0.2f, 0.7f},
                          {false, true, 0.4f, 1.4f},
                          {true, true, 0.2f, 1.4f}};
    for (const Case& c : cases) {
        Anim a(AnimationType::In);
        a.move.enabled = c.move;
        a.move.startDelay = 0.2f;
        a.move.duration = 0.5f;
        a.fade.enabled = c.fade;
        a.fade.startDelay = 0.4f;
        a.fade.duration = 1.f;
        EXPECT_EQ(a.Enabled(), c.move || c.fade);
        EXPECT_FLOAT_EQ(a.StartDelay(), c.expectedDelay);
        EXPECT_FLOAT_EQ(a.TotalDuration(), c.expectedTotal);
    }
}

TEST_F(PanelTest, PresetFromTheResourcesFolderReplacesTheElementsOwnSet) {
    // The path holds the direction, the category and the preset name, matching the fields set on
    // the panel below.
    Resources::RegisterPrefab("DUI/Animations/In/Popups/ScaleUp", [] {
        GameObject* go = GameObject::Create("ScaleUp");
        auto* d = go->AddComponent<UIAnimationData>();
        d->data = Anim(AnimationType::In);
        d->data.scale.enabled = true;
        d->data.scale.scale = glm::vec3(0.5f);
        d->data.scale.duration = 0.25f;
        return go;
    });
    MakeManager();
    HookCounter* found = MakePanel("Found");
    found->uiPanel->loadInAnimationsPresetAtRuntime = true;
    found->uiPanel->inAnimationsPresetCategoryName = "Popups";
    found->uiPanel->inAnimationsPresetName = "ScaleUp";
    HookCounter* missing = MakePanel("Missing");
    missing->uiPanel->loadInAnimationsPresetAtRuntime = true;
    missing->uiPanel->inAnimationsPresetName = "NoSuchPreset";
    Finish();
    // The preset replaces the set as a whole: the panel's own fade is gone and the total falls
    // from 0.4 to 0.25 s. A preset that is not found leaves the fade in place.
    EXPECT_TRUE(found->uiPanel->inAnimations.scale.enabled);
    EXPECT_FALSE(found->uiPanel->inAnimations.fade.enabled);
    EXPECT_FLOAT_EQ(found->uiPanel->inAnimations.TotalDuration(), 0.25f);
    EXPECT_TRUE(missing->uiPanel->inAnimations.fade.enabled);
    // The registry is reached through static calls, so it is emptied for later tests. The checks
    // above use EXPECT, which lets a failing test still get here.
    Resources::Clear();
}

}  // namespace
