/*
 * Feeds fingers and keys in through the driver and checks what the look control and the gameplay
 * action map make of them. Touches and key changes are queued first and a step follows before the
 * result is read, since the game reacts during its update. Finger heights are written from the
 * bottom of the screen and converted by Y(). The look tests read the finger ids, yaw and pitch of
 * the player's controller, while the action test uses its own receiver objects.
 */
#include <cmath>

#include "game/player/movement_actions.h"
#include "platform/input/key_code.h"
#include "test_player_fixture.h"

namespace {

using player_test::PlayerFixture;

class PlayerLookTest : public PlayerFixture {
  protected:
    game::FirstPersonController* Look() const {
        return player_->GetComponent<game::FirstPersonController>();
    }
    // In degrees and not wrapped; callers subtract two readings directly, which suits small turns
    // that stay clear of the 360 degree seam.
    float Yaw() const { return player_->transform()->eulerAngles().y; }
};

TEST_F(PlayerLookTest, RightHalfDragTurnsAndPitchStopsAtSixtyFiveDegrees) {
    game::FirstPersonController* look = Look();
    const float yaw0 = Yaw();
    driver_.FingerDown(7, 900.f, Y(360.f));
    driver_.Step();
    EXPECT_EQ(look->rightFingerId, 7);
    driver_.FingerMove(7, 930.f, Y(360.f));  // 30 pixels right
    driver_.Step();
    // One frame's drag counts as pixels times sensitivity over 60: at a sensitivity of 10, 30
    // pixels would turn the player 5 degrees.
    const float expected = 30.f * look->cameraSensitivity / 60.f;
    EXPECT_NEAR(Yaw() - yaw0, expected, 1e-3f);
    EXPECT_TRUE(driver_.LogContains("Rotating"));

    float y = 360.f;
    // Each move gets its own step so it counts as a separate frame. The 60 moves add up to 900
    // pixels, ending at 1260, well beyond the top of the screen, and the finger stays tracked by
    // its id.
    for (int i = 0; i < 60; ++i) driver_.FingerMove(7, 930.f, Y(y += 15.f)), driver_.Step();
    EXPECT_FLOAT_EQ(look->cameraPitch, -65.f) << "dragging up looks up until -65";
    // An angle of -65 may be read back as 295; the remainder by 360 brings both to -65.
    EXPECT_NEAR(std::remainder(look->cameraTransform->localEulerAngles().x, 360.f), -65.f, 1e-3f);
    // Twice as many moves as before, because the pitch has to cross the whole range from -65 to
    // 65.
    for (int i = 0; i < 120; ++i) driver_.FingerMove(7, 930.f, Y(y -= 15.f)), driver_.Step();
    EXPECT_FLOAT_EQ(look->cameraPitch, 65.f);

    // Holding still stops the turn.
    const float yaw1 = Yaw();
    driver_.Step(10);
    EXPECT_NEAR(Yaw(), yaw1, 1e-4f);
    driver_.FingerUp(7, 930.f, Y(y));
    driver_.Step();
    EXPECT_EQ(look->rightFingerId, -1);
    EXPECT_TRUE(driver_.LogContains("Stopped tracking right finger"));
}

TEST_F(PlayerLookTest, FingersAreTrackedOnePerHalfAndTheMiddleLineBelongsToNeither) {
    game::FirstPersonController* look = Look();
    // Half of the 1280 pixel width is 640. All four fingers go down before one step, so a single
    // update has to sort them out.
    driver_.FingerDown(1, 640.f, Y(300.f));  // exactly on the middle line
    driver_.FingerDown(2, 900.f, Y(300.f));
    driver_.FingerDown(3, 1000.f, Y(300.f));  // a second finger on the right: ignored
    driver_.FingerDown(4, 100.f, Y(600.f));
    driver_.Step();
    EXPECT_EQ(look->rightFingerId, 2);
    EXPECT_EQ(look->leftFingerId, 4);
    // The start position is kept with a bottom-left origin, so it reads 600 and not the window's
    // 120.
    EXPECT_EQ(look->moveTouchStartPosition, glm::vec2(100.f, 600.f));
    const float yaw0 = Yaw();
    driver_.FingerMove(3, 1100.f, Y(300.f));
    driver_.Step();
    EXPECT_NEAR(Yaw(), yaw0, 1e-4f) << "the ignored finger does not look";
    driver_.FingerUp(2, 900.f, Y(300.f));
    driver_.FingerUp(4, 100.f, Y(600.f));
    driver_.Step();
    EXPECT_TRUE(driver_.LogContains("Stopped tracking left finger"));
    // Finger 3 is still down on the right but does not inherit the look; only a newly placed
    // finger does.
    driver_.FingerDown(5, 800.f, Y(300.f));
    driver_.Step();
    EXPECT_EQ(look->rightFingerId, 5) << "a new right-half touch takes over";
}

}  // namespace

namespace {

// Records which of the map's notifications reached it.
struct Receiver : game::IGameplayActions {
    // Counts calls, not key presses; the test compares them with zero or an earlier count, so
    // several calls for one press do no harm.
    int movement = 0, jump = 0, camera = 0, attack = 0, ride = 0;
    glm::vec2 lastMove{0.f};
    void OnMovement(const Context& c) override {
        ++movement;
        lastMove = c.ReadValue<glm::vec2>();
    }
    void OnJump(const Context&) override { ++jump; }
    void OnCamera(const Context&) override { ++camera; }
    void OnAttack(const Context&) override { ++attack; }
    void OnRide(const Context&) override { ++ride; }
};

TEST_F(PlayerLookTest, MovementActionsHoldTheGameplayMapAndHandTheirCallbacksOver) {
    game::MovementActions actions;
    EXPECT_EQ(actions.asset()->name(), "MovementActions");
    auto& g = actions.Gameplay();
    // Checked first, since the lines below dereference these pointers.
    for (auto* a : {g.Movement, g.Jump, g.Camera, g.Attack, g.Ride}) ASSERT_NE(a, nullptr);
    EXPECT_EQ(g.Movement->type(), platform::InputActionType::PassThrough);
    EXPECT_EQ(g.Jump->type(), platform::InputActionType::Button);
    EXPECT_EQ(actions.KeyboardScheme().bindingGroup, "Keyboard");
    EXPECT_EQ(actions.GamePadScheme().bindingGroup, "GamePad");
    EXPECT_EQ(actions.MouseScheme().bindingGroup, "Mouse");
    EXPECT_EQ(actions.FindAction("Attack"), g.Attack);
    EXPECT_EQ(actions.FindAction("Nope"), nullptr);

    Receiver first, second;
    g.SetCallbacks(&first);
    actions.Enable();
    driver_.KeyDown(platform::KeyCode::W);
    driver_.KeyDown(platform::KeyCode::Space);
    driver_.Step(2);
    EXPECT_GT(first.movement, 0);
    EXPECT_EQ(first.lastMove, glm::vec2(0.f, 1.f));
    EXPECT_GT(first.jump, 0);

    // Setting a receiver replaces the former one. Releasing W afterwards changes Movement again,
    // which gives the second receiver a notification to count.
    g.SetCallbacks(&second);
    driver_.KeyUp(platform::KeyCode::W);
    driver_.KeyDown(platform::KeyCode::LeftControl);
    const int before = first.movement;
    driver_.Step(2);
    EXPECT_EQ(first.movement, before) << "the previous receiver hears nothing more";
    EXPECT_GT(second.movement, 0);
    EXPECT_GT(second.attack, 0);
    EXPECT_GT(second.ride, 0) << "ctrl drives both Attack and Ride";
    // The actions are declared before the receivers and so outlive them; disposing here ends the
    // map while both still exist.
    actions.Dispose();
}

}  // namespace
