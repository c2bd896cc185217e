#include <cmath>

#include "test_player_fixture.h"

namespace {

using player_test::PlayerFixture;

class PlayerLookTest : public PlayerFixture {
  protected:
    game::FirstPersonController* Look() const {
        return player_->GetComponent<game::FirstPersonController>();
    }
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
    const float expected = 30.f * look->cameraSensitivity / 60.f;
    EXPECT_NEAR(Yaw() - yaw0, expected, 1e-3f);
    EXPECT_TRUE(driver_.LogContains("Rotating"));

    float y = 360.f;
    for (int i = 0; i < 60; ++i) driver_.FingerMove(7, 930.f, Y(y += 15.f)), driver_.Step();
    EXPECT_FLOAT_EQ(look->cameraPitch, -65.f) << "dragging up looks up until -65";
    EXPECT_NEAR(std::remainder(look->cameraTransform->localEulerAngles().x, 360.f), -65.f, 1e-3f);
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
    driver_.FingerDown(1, 640.f, Y(300.f));  // exactly on the middle line
    driver_.FingerDown(2, 900.f, Y(300.f));
    driver_.FingerDown(3, 1000.f, Y(300.f));  // a second finger on the right: ignored
    driver_.FingerDown(4, 100.f, Y(600.f));
    driver_.Step();
    EXPECT_EQ(look->rightFingerId, 2);
    EXPECT_EQ(look->leftFingerId, 4);
    EXPECT_EQ(look->moveTouchStartPosition, glm::vec2(100.f, 600.f));
    const float yaw0 = Yaw();
    driver_.FingerMove(3, 1100.f, Y(300.f));
    driver_.Step();
    EXPECT_NEAR(Yaw(), yaw0, 1e-4f) << "the ignored finger does not look";
    driver_.FingerUp(2, 900.f, Y(300.f));
    driver_.FingerUp(4, 100.f, Y(600.f));
    driver_.Step();
    EXPECT_TRUE(driver_.LogContains("Stopped tracking left finger"));
    driver_.FingerDown(5, 800.f, Y(300.f));
    driver_.Step();
    EXPECT_EQ(look->rightFingerId, 5) << "a new right-half touch takes over";
}

}  // namespace
