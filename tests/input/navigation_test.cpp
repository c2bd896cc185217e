// Keyboard and pad focus over the canvas: which control the keys reach, what they press, and
// how the focus follows screens, the mouse and scrolled lists.
#include <gtest/gtest.h>

#include <string>

#include "canvas/canvas_kit.h"
#include "input_fixture.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/mask.h"
#include "platform/canvas/scroll_rect.h"
#include "platform/canvas/slider.h"
#include "platform/input/ui_input_module.h"
#include "platform/render/key_code.h"

using namespace platform;
using namespace canvas_kit;
using K = PlatformEvent::Kind;

namespace {

// A menu of six buttons in two rows (A B C over D E F, E the main one) on the canvas, and the
// menus' keys.
class NavigationTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        canvas = std::make_unique<CanvasSystem>();
        keys = std::make_unique<UiInputModule>(*engine);
        engine->AddSystem(canvas.get());
        Canvas* menu = MakeCanvas("Menu");
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i)
            buttons[i] = MakeButton(names[i], menu->transform(),
                                    {100.f + 400.f * float(i % 3), i < 3 ? 500.f : 200.f},
                                    {200.f, 100.f}, &clicks[i]);
        buttons[4]->focusPriority = 1;
        engine->Step();
    }
    void TearDown() override {
        engine->Shutdown();
        engine->RemoveSystem(canvas.get());
        keys.reset();
        canvas.reset();
        InputTest::TearDown();
    }
    UiNavigation& nav() { return canvas->navigation(); }
    std::string Focused() {
        return nav().focused() ? nav().focused()->gameObject()->name() : "(none)";
    }
    // A key pressed for a frame and let go.
    void Press(int64_t key) {
        Push(K::KeyDown, key);
        engine->Step();
        Push(K::KeyUp, key);
        driver->Step(2);
    }

    std::unique_ptr<CanvasSystem> canvas;
    std::unique_ptr<UiInputModule> keys;
    Button* buttons[6] = {};
    int clicks[6] = {};
};

TEST_F(NavigationTest, ArrowsMoveToTheNearestControlThatWayTabStepsAndEnterPresses) {
    // The first press shows the focus on the main control rather than moving it.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "E");
    EXPECT_TRUE(nav().ringVisible());
    struct Step {
        int64_t key;
        const char* to;
    };
    const Step steps[] = {{KeyCode::LeftArrow, "D"},  {KeyCode::UpArrow, "A"},
                          {KeyCode::RightArrow, "B"}, {KeyCode::RightArrow, "C"},
                          {KeyCode::RightArrow, "C"},  // the edge: nothing further right
                          {KeyCode::Tab, "D"}};        // reading order, to the next row
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.to) << s.key;
    }
    Push(K::KeyDown, KeyCode::LeftShift);
    Press(KeyCode::Tab);
    Push(K::KeyUp, KeyCode::LeftShift);
    EXPECT_EQ(Focused(), "C") << "Shift+Tab steps back";
    Press(KeyCode::Return);
    Press(KeyCode::Space);
    EXPECT_EQ(clicks[2], 2);
    // The pad: d-pad down, then A.
    Push(K::PadButtonDown, int64_t(PadButton::DpadDown));
    engine->Step();
    Push(K::PadButtonUp, int64_t(PadButton::DpadDown));
    Push(K::PadButtonDown, int64_t(PadButton::South));
    engine->Step();
    Push(K::PadButtonUp, int64_t(PadButton::South));
    engine->Step();
    EXPECT_EQ(Focused(), "F");
    EXPECT_EQ(clicks[5], 1);
}

TEST_F(NavigationTest, AScreenOnTopTakesTheFocusToItsMainButtonAndItsWayBackReturnsIt) {
    Press(KeyCode::DownArrow);
    Press(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "F");
    // A popup with a dimmer over the whole menu: its OK is the main button and the way back.
    Canvas* popup = MakeCanvas("Popup", 10);
    Node("Dim", popup->transform(), {0.f, 0.f}, {1280.f, 720.f})
        ->gameObject()
        ->AddComponent<Image>();
    int ok = 0, other = 0;
    Button* okButton = MakeButton("Ok", popup->transform(), {540.f, 300.f}, {200.f, 80.f}, &ok);
    okButton->focusPriority = 1;
    okButton->cancel = true;
    okButton->onClick.AddListener([popup] { popup->SetEnabled(false); });
    MakeButton("Other", popup->transform(), {540.f, 450.f}, {200.f, 80.f}, &other);
    driver->Step(2);
    EXPECT_EQ(Focused(), "Ok");
    // The menu under the dimmer is out of reach.
    for (int64_t key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow}) Press(key);
    EXPECT_EQ(Focused(), "Ok");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Focused(), "Other");
    Press(KeyCode::Escape);
    EXPECT_EQ(ok, 1) << "Esc presses the way back, wherever the focus is";
    driver->Step(2);
    EXPECT_EQ(Focused(), "F") << "back where the focus was on the menu";
    Press(KeyCode::Escape);
    EXPECT_EQ(ok, 1) << "the menu has no way back";
}

TEST_F(NavigationTest, TheMouseMovesTheFocusWithItsHoverAndAFingerHidesTheRing) {
    // Hover over B (window pixels: y from the top).
    Push(K::FingerMove, 0, 600.f, 720.f - 550.f);
    driver->Step(2);
    EXPECT_EQ(Focused(), "B");
    EXPECT_TRUE(nav().ringVisible());
    Push(K::FingerMove, 0, 20.f, 20.f);
    driver->Step(2);
    EXPECT_EQ(Focused(), "B") << "the focus stays where the mouse left it";
    EXPECT_FALSE(nav().ringVisible());
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "C");
    EXPECT_TRUE(nav().ringVisible());
    driver->FingerDown(3, 10.f, 10.f);
    driver->Step(2);
    EXPECT_FALSE(nav().ringVisible()) << "a touch is a pointer in use";
    // A finger that keys stand in for is not.
    Press(KeyCode::RightArrow);
    PlatformEvents::Push({K::FingerDown, 9001, 10.f, 10.f, true});
    driver->Step(2);
    EXPECT_TRUE(nav().ringVisible());
}

TEST_F(NavigationTest, AHeldDirectionRepeatsAfterAPauseAndTheStickMovesLikeIt) {
    Press(KeyCode::UpArrow);
    Press(KeyCode::UpArrow);
    Press(KeyCode::LeftArrow);
    ASSERT_EQ(Focused(), "A");
    // Held for half a second: the press moves, then one repeat after 0.4 s.
    Push(K::KeyDown, KeyCode::RightArrow);
    driver->Step(30);
    Push(K::KeyUp, KeyCode::RightArrow);
    engine->Step();
    EXPECT_EQ(Focused(), "C");
    // The left stick pushed down past half way, then back to rest.
    Push(K::PadAxis, int64_t(PadAxis::LeftY), 0.9f);
    driver->Step(5);
    Push(K::PadAxis, int64_t(PadAxis::LeftY), 0.f);
    engine->Step();
    EXPECT_EQ(Focused(), "F");
}

TEST_F(NavigationTest, AFocusedSliderTakesLeftAndRightAndAFingerSetsItWhereItPresses) {
    Canvas* menu = MakeCanvas("Settings", 5);
    RectTransform* track = Node("Track", menu->transform(), {400.f, 350.f}, {400.f, 40.f});
    track->gameObject()->AddComponent<Image>();
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->minValue = 25.f;
    slider->maxValue = 300.f;
    slider->step = 5.f;
    slider->SetValueWithoutNotify(100.f);
    int changes = 0;
    slider->onValueChanged = [&](float) { ++changes; };
    engine->Step();
    nav().SetFocus(slider);
    Press(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 105.f);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value(), 95.f);
    EXPECT_EQ(Focused(), "Track") << "left and right stay on the slider";
    EXPECT_EQ(changes, 3);
    // A finger at a quarter of the track.
    driver->FingerDown(1, 500.f, 720.f - 370.f);
    engine->Step();
    driver->FingerUp(1, 500.f, 720.f - 370.f);
    engine->Step();
    EXPECT_NEAR(slider->value(), 25.f + 0.25f * 275.f, 0.5f);
    slider->SetValue(1000.f);
    EXPECT_FLOAT_EQ(slider->value(), 300.f) << "clamped to the range";
    Press(KeyCode::UpArrow);
    EXPECT_NE(Focused(), "Track") << "up leaves it";
}

TEST_F(NavigationTest, AListScrollsToTheFocusedItemAndSkipsCoveredOnes) {
    Canvas* list = MakeCanvas("List", 5);
    // A viewport 300 high over ten rows of 100, the third row under a cover.
    RectTransform* view = Node("View", list->transform(), {400.f, 100.f}, {300.f, 300.f});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = Node("Content", view->transform(), {0.f, -700.f}, {300.f, 1000.f});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    int clicked[10] = {};
    Button* rows[10] = {};
    for (int i = 0; i < 10; ++i) {
        const std::string name = "Row" + std::to_string(i);
        rows[i] = MakeButton(name.c_str(), content->transform(), {0.f, 900.f - 100.f * float(i)},
                             {300.f, 90.f}, &clicked[i]);
    }
    Node("Cover", content->transform(), {0.f, 700.f}, {300.f, 90.f})
        ->gameObject()
        ->AddComponent<Image>();
    // The list covers the menu's middle, so only it and the menu's outer buttons are in reach.
    driver->Step(2);
    nav().SetFocus(rows[0]);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Row1");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "Row3") << "the covered row is out of reach";
    for (int i = 0; i < 4; ++i) Press(KeyCode::DownArrow);
    ASSERT_EQ(Focused(), "Row7");
    driver->Step(2);
    // Scrolled far enough that the row lies wholly in the viewport.
    glm::vec3 r[4], v[4];
    rows[7]->GetComponent<RectTransform>()->GetWorldCorners(r);
    view->GetWorldCorners(v);
    EXPECT_GE(r[0].y, v[0].y - 0.5f);
    EXPECT_LE(r[2].y, v[2].y + 0.5f);
    Press(KeyCode::Return);
    EXPECT_EQ(clicked[7], 1);
}

}  // namespace
