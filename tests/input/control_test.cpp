// The mouse as the window reports it, and controls named by path (what the desktop bindings and
// the controls screen are written in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_fixture.h"
#include "platform/input/input_control.h"
#include "platform/render/key_code.h"

using namespace platform;
using K = PlatformEvent::Kind;

namespace {

// Follows one mouse button through press, focus loss and release, to separate what lasts one frame
// from what lasts until its own event.
TEST_F(InputTest, TheCapturedMouseMovesAndItsButtonsAndTheFocusAreReadByTheFrame) {
    // Two movements in one frame add up; window y grows downwards, ours upwards.
    Push(K::MouseMotion, 0, 5.f, -3.f);
    Push(K::MouseMotion, 0, 5.f, -3.f);
    Push(K::MouseButtonDown, int64_t(MouseButton::Right));
    driver->Step();
    // x is 5 + 5 = 10, and y is -(-3 - 3) = 6.
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(10.f, 6.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_EQ(Input::touchCount(), 0) << "the captured mouse is no finger";
    // The next frame has no motion and no new press, so the delta and the button-down flag are
    // gone. The button itself stays held: losing focus does not release it, only its own up event
    // does.
    Push(K::FocusLost, 0);
    driver->Step();
    EXPECT_EQ(Input::mouseDelta(), glm::vec2(0.f));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(Input::hasFocus());
    // Both events are handled in one frame, so the release and the regained focus can be read
    // together after a single step.
    Push(K::MouseButtonUp, int64_t(MouseButton::Right));
    Push(K::FocusGained, 0);
    driver->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Right));
    EXPECT_TRUE(Input::hasFocus());
}

TEST(InputControlNames, EveryKindOfControlReadsAsAPlayerCallsIt) {
    // A stick's direction is left out of its name, while a d-pad's is kept as an arrow. The last
    // two rows show that a path without a display name gives an empty string, not the path itself.
    const std::pair<const char*, const char*> names[] = {
        {"<Keyboard>/f", "F"},
        {"<Keyboard>/1", "1"},
        {"<Keyboard>/ctrl", "Ctrl"},
        {"<Keyboard>/leftShift", "Left Shift"},
        {"<Keyboard>/escape", "Esc"},
        {"<Keyboard>/f11", "F11"},
        {"<Keyboard>/upArrow", "\u2191"},
        {"<Mouse>/rightButton", "Right button"},
        {"<Mouse>/scroll/down", "Wheel down"},
        {"<Mouse>/delta", "Move the mouse"},
        {"<Gamepad>/buttonSouth", "A"},
        {"<Gamepad>/buttonEast", "B"},
        {"<Gamepad>/rightTrigger", "RT"},
        {"<Gamepad>/leftShoulder", "LB"},
        {"<Gamepad>/dpad/left", "D-pad \u2190"},
        {"<Gamepad>/leftStick/up", "Left stick"},
        {"<AndroidJoystick>/stick", ""},
        {"no path", ""},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(InputControl::DisplayName(path), name) << path;
    const std::vector<std::string> parts = {"up", "down", "left", "right"};
    // The paths are given in the order of parts, W S A D, but the name lists them as up, left,
    // down, right, which is how players know these keys.
    EXPECT_EQ(InputControl::CompositeDisplayName(
                  parts, {{"<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d"}}),
              "W A S D");
    // The four directions share one name, so it is shown once and not four times.
    EXPECT_EQ(InputControl::CompositeDisplayName(
                  parts, {{"<Gamepad>/rightStick/up", "<Gamepad>/rightStick/down",
                           "<Gamepad>/rightStick/left", "<Gamepad>/rightStick/right"}}),
              "Right stick");
}

// One frame holds a key, a wheel turn and a d-pad press, all pushed before the step, so each must
// read as held and as newly pressed.
TEST_F(InputTest, ControlsReadHeldAndPressedFromTheFrame) {
    Push(K::KeyDown, KeyCode::RightControl);
    Push(K::MouseWheel, 0, 0.f, -1.f);
    Push(K::PadButtonDown, int64_t(PadButton::DpadUp));
    driver->Step();
    for (const char* path :
         {"<Keyboard>/ctrl", "<Keyboard>/rightCtrl", "<Mouse>/scroll/down", "<Gamepad>/dpad/up"}) {
        // The plain ctrl path answers to the right-hand key as well, while leftCtrl below does
        // not. A wheel movement of -1 counts as pressing scroll/down for that frame.
        EXPECT_TRUE(InputControl::IsPressed(path)) << path;
        EXPECT_TRUE(InputControl::WasPressedThisFrame(path)) << path;
    }
    EXPECT_FALSE(InputControl::IsPressed("<Keyboard>/leftCtrl"));
    EXPECT_FALSE(InputControl::IsPressed("<Mouse>/scroll/up"));
    // A frame without new events separates the two readings: the key is still held but no longer
    // newly pressed, and the wheel, which has no release event, is already off.
    driver->Step();
    EXPECT_TRUE(InputControl::IsPressed("<Keyboard>/ctrl")) << "still held";
    EXPECT_FALSE(InputControl::WasPressedThisFrame("<Keyboard>/ctrl"));
    EXPECT_FALSE(InputControl::IsPressed("<Mouse>/scroll/down")) << "the wheel turned once";
}

}  // namespace
