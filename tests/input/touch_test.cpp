/*
 * Feeds fingers, keys and pad buttons to the input system and checks what Input reports back, both
 * when polled and through the finger events. Each test queues its events and then steps the
 * driver, since the state it checks belongs to the frame just stepped. Checks and steps alternate,
 * so their order matters. The event tests also collect the calls as text, to compare their order
 * in one go.
 */
#include "platform/input/touch.h"

#include <string>
#include <vector>

#include "input_fixture.h"

using namespace platform;
using K = PlatformEvent::Kind;

namespace {

// Logs each finger event with its finger id, such as "down3". The handlers capture this, so the
// object must stay in place until Unsubscribe has run.
struct Seen {
    std::vector<std::string> log;
    int tokens[3] = {};
    void Subscribe() {
        tokens[0] = Input::onFingerDown().Add([this](const Touch& t) { Add("down", t); });
        tokens[1] = Input::onFingerUpdate().Add([this](const Touch& t) { Add("update", t); });
        tokens[2] = Input::onFingerUp().Add([this](const Touch& t) { Add("up", t); });
    }
    void Unsubscribe() {
        Input::onFingerDown().Remove(tokens[0]);
        Input::onFingerUpdate().Remove(tokens[1]);
        Input::onFingerUp().Remove(tokens[2]);
    }
    void Add(const char* what, const Touch& t) {
        log.push_back(std::string(what) + std::to_string(t.fingerId));
    }
};

TEST_F(InputTest, FingerGoesThroughItsPhasesWithFlippedPositionsAndDeltas) {
    Seen seen;
    seen.Subscribe();
    driver->FingerDown(3, 100, 700);  // window pixels, top-left
    driver->Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The window is 720 pixels high, so 700 from the top becomes y = 720 - 700 = 20.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 20));

    driver->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));

    driver->FingerMove(3, 110, 650);
    driver->FingerMove(3, 120, 600);  // two moves in one frame add up
    driver->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, 100)) << "upward drag is +y";
    EXPECT_EQ(Input::GetTouch(0).startPosition, glm::vec2(100, 20));

    driver->FingerUp(3, 120, 600);
    driver->Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    driver->Step();
    EXPECT_EQ(Input::touchCount(), 0);
    seen.Unsubscribe();
    // An update comes in each frame the finger is down, the first and the still one included, but
    // not in the frame it lifts.
    EXPECT_EQ(seen.log,
              (std::vector<std::string>{"down3", "update3", "update3", "update3", "up3"}));
}

TEST_F(InputTest, TapWithinOneFrameIsSeenGoingDownThenUpAndCancelIsReported) {
    Seen seen;
    seen.Subscribe();
    driver->FingerDown(1, 10, 10);
    driver->FingerUp(1, 10, 10);
    driver->FingerDown(2, 900, 10);
    driver->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The lift queued in the same frame waits for the next one, so a quick tap still gets a Began
    // frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Push(K::FingerCancel, 2, 900, 10);
    driver->Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    driver->Step();
    EXPECT_EQ(Input::touchCount(), 0);
    seen.Unsubscribe();
    // A cancel arrives through the same event as a lift: up2 is the cancelled finger.
    EXPECT_EQ(seen.log,
              (std::vector<std::string>{"down1", "update1", "down2", "update2", "up1", "up2"}));
    // A move or lift of a finger never seen going down changes nothing.
    driver->FingerMove(7, 5, 5);
    driver->FingerUp(7, 5, 5);
    driver->Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HandlerMayUnsubscribeItselfWhileBeingCalled) {
    int calls = 0, token = 0;
    // The token is captured by reference because Add returns it only after the lambda has been
    // made.
    token = Input::onFingerUpdate().Add([&](const Touch&) {
        ++calls;
        Input::onFingerUpdate().Remove(token);
    });
    driver->FingerDown(1, 10, 10);
    driver->FingerDown(2, 20, 10);
    driver->Step(3);
    // Two fingers over three frames could give six calls. One call means the removal already holds
    // for the second finger in the same frame.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Input::onFingerUpdate().empty());
}

TEST(ScreenHalves, FingerOnTheMiddleLineBelongsToNeitherHalf) {
    struct Case {
        float x;
        int width;
        ScreenHalf half;
    } cases[] = {
        {0.f, 1280, ScreenHalf::Left},     {639.9f, 1280, ScreenHalf::Left},
        {640.f, 1280, ScreenHalf::None},   {640.1f, 1280, ScreenHalf::Right},
        {640.f, 1281, ScreenHalf::None},   {640.5f, 1281, ScreenHalf::Right},
        {1279.f, 1280, ScreenHalf::Right},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenHalfOf(c.x, c.width), c.half) << c.x << " of " << c.width;
}

TEST_F(InputTest, KeysAndPadButtonsReportHeldDownAndUp) {
    driver->KeyDown(KeyCode::W);
    Push(K::PadButtonDown, int64_t(PadButton::South));
    Push(K::PadAxis, int64_t(PadAxis::LeftY), 0.5f);
    driver->Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::South));
    EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::LeftY), 0.5f);
    driver->Step();
    // GetKey holds for as long as the key is down, GetKeyDown for the frame of the press alone.
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetPadButton(PadButton::South));
    driver->KeyUp(KeyCode::W);
    Push(K::PadButtonUp, int64_t(PadButton::South));
    Push(K::PadButtonDown, 99);  // out of range: ignored
    driver->Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::South));
    EXPECT_FALSE(Input::GetPadButton(PadButton::South));
}

}  // namespace
