/*
 * Drives an on-screen joystick with simulated fingers and reads it both through the component and
 * through the static lookups by name. The fixture adds a canvas system to the base fixture's
 * engine and builds a small canvas tree holding the stick and its handle. Touches are given in
 * window pixels from the top, so the tests turn heights round with Y, and each change is seen
 * after a driver step.
 */
#include <memory>

#include "input_fixture.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/on_screen_joystick.h"

using namespace platform;

namespace {

// A canvas at one unit per pixel with the "Move" stick in the lower-left corner: a 300 × 300
// element centred at (200, 200) pixels (bottom-left origin), radius 100.
class JoystickTest : public InputTest {
  protected:
    void SetUp() override {
        // The base goes first: it creates the engine the canvas is added to and sets the screen
        // size that the canvas resolution below repeats.
        InputTest::SetUp();
        canvas = std::make_unique<CanvasSystem>();
        engine->AddSystem(canvas.get());
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>()->referenceResolution = {1280.f, 720.f};
        GameObject* go = GameObject::Create("Joystick", root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = glm::vec2(0.f);
        rt->sizeDelta = glm::vec2(300.f);
        rt->SetAnchoredPosition({200.f, 200.f});
        go->AddComponent<Image>();
        stick = go->AddComponent<OnScreenJoystick>();
        GameObject* knob = GameObject::Create("Handle", go->transform());
        stick->handle = knob->AddComponent<RectTransform>();
        // One frame runs before the test body, so the first touch meets a canvas that has already
        // been updated.
        driver->Step();
    }
    void TearDown() override {
        // The canvas leaves the engine while the engine still exists, but is destroyed only after
        // the base has torn the engine down.
        engine->RemoveSystem(canvas.get());
        InputTest::TearDown();
        canvas.reset();
    }
    // Window pixels (top-left) of a point given bottom-left.
    static float Y(float up) { return 720.f - up; }

    std::unique_ptr<CanvasSystem> canvas;
    // Not owned here; the component belongs to its game object.
    OnScreenJoystick* stick = nullptr;
};

TEST_F(JoystickTest, DraggedFingerGivesAxesClampedToTheCircleAndLiftRecentres) {
    // The game object is called "Joystick", so the lookup goes by the component's own name.
    EXPECT_EQ(OnScreenJoystick::Find("Move"), stick);
    driver->FingerDown(1, 200, Y(200));
    driver->Step();
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->axes(), glm::vec2(0.f));

    driver->FingerMove(1, 205, Y(200));  // below the drag threshold: still followed
    driver->Step();
    // 5 pixels over a radius of 100 give 0.05.
    EXPECT_NEAR(OnScreenJoystick::Horizontal("Move"), 0.05f, 1e-4f);

    driver->FingerMove(1, 250, Y(230));
    driver->Step();
    // The finger is 50 right of and 30 above the centre, so the axes are 0.5 and 0.3, and the
    // handle moves by the same 50 units.
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(OnScreenJoystick::Vertical("Move"), 0.3f, 1e-4f) << "up is positive";
    EXPECT_NEAR(stick->handle->anchoredPosition().x, 50.f, 1e-3f);

    driver->FingerMove(1, 600, Y(600));  // far outside: full deflection along the drag
    driver->Step();
    // The offset (400, 400) is cut back to length 1 with its direction kept, about 0.7071 on each
    // axis.
    EXPECT_NEAR(glm::length(stick->axes()), 1.f, 1e-4f);
    EXPECT_NEAR(stick->horizontal(), stick->vertical(), 1e-4f);

    driver->FingerUp(1, 600, Y(600));
    driver->Step();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->axes(), glm::vec2(0.f));
    EXPECT_EQ(stick->handle->anchoredPosition(), glm::vec2(0.f));
}

TEST_F(JoystickTest, SecondFingerAndFingersElsewhereDoNotMoveIt) {
    driver->FingerDown(1, 900, Y(400));  // right half: not on the stick
    driver->Step();
    EXPECT_FALSE(stick->isHeld());
    driver->FingerDown(2, 250, Y(200));
    driver->Step();
    driver->FingerDown(3, 150, Y(200));
    driver->FingerMove(1, 950, Y(400));
    driver->Step();
    // Finger 2 landed 50 right of the centre and reads 0.5 without moving, so the offset counts
    // from the centre and not from the touch point. Finger 3 at 150 would have given -0.5.
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4f) << "finger 2 keeps it";
}

TEST_F(JoystickTest, HiddenStickReadsZeroAndTakesNoFingersUntilShown) {
    driver->FingerDown(1, 250, Y(200));
    driver->Step();
    // Hiding drops the held finger's value at once, with no frame in between. Moving that finger
    // afterwards does not bring it back.
    stick->Hide();
    EXPECT_FALSE(stick->IsVisible());
    EXPECT_EQ(OnScreenJoystick::Horizontal("Move"), 0.f);
    driver->FingerMove(1, 280, Y(200));
    driver->Step();
    EXPECT_EQ(stick->horizontal(), 0.f);
    driver->FingerUp(1, 280, Y(200));
    driver->Step();
    driver->FingerDown(2, 250, Y(200));
    driver->Step();
    EXPECT_FALSE(stick->isHeld());
    // The finger that went down while the stick was hidden is lifted before the next touch, so
    // finger 3 begins a new press on a visible stick.
    driver->FingerUp(2, 250, Y(200));
    stick->Show();
    driver->Step();
    driver->FingerDown(3, 250, Y(200));
    driver->Step();
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4f);
    // An inactive stick is no longer found by name, and the static readings give 0 when no stick
    // is found.
    stick->gameObject()->SetActive(false);
    EXPECT_EQ(OnScreenJoystick::Find("Move"), nullptr);
    EXPECT_EQ(OnScreenJoystick::Vertical("Move"), 0.f);
}

}  // namespace
