/*
 * Feeds simulated fingers and keys to the player and checks how the look control, the action map
 * and the hand overlay respond. Tests put input into driver_, step frames so the components can
 * react, then read component fields, transforms or the log. The driver and player come from
 * PlayerFixture. Screen size and the overlay's settings are static and outlive a test, so the code
 * that changes them also puts them back.
 */
#include <cmath>

#include "game/player/hand_controller.h"
#include "game/player/movement_actions.h"
#include "platform/render/key_code.h"
#include "platform/render/screen.h"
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
    // The turn is pixels times sensitivity times frame time: at a sensitivity of 10, 30 pixels in
    // one 60 Hz frame give 30 * 10 / 60 = 5 degrees.
    const float expected = 30.f * look->cameraSensitivity / 60.f;
    EXPECT_NEAR(Yaw() - yaw0, expected, 1e-3f);
    EXPECT_TRUE(driver_.LogContains("Rotating"));

    float y = 360.f;
    // The comma operator pairs a move with a frame, so each 15 pixel move is handled separately.
    // The 60 moves add up to 900 pixels, which must cover more than 65 degrees to run into the
    // stop.
    for (int i = 0; i < 60; ++i) driver_.FingerMove(7, 930.f, Y(y += 15.f)), driver_.Step();
    EXPECT_FLOAT_EQ(look->cameraPitch, -65.f) << "dragging up looks up until -65";
    // The angle may read back as 295 instead of -65; std::remainder folds it to the nearest full
    // turn, 295 - 360 = -65.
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
    // Finger 3 stays down through this lift, yet finger 5 is expected next: a half is claimed when
    // a touch begins, not by one already down.
    driver_.FingerUp(2, 900.f, Y(300.f));
    driver_.FingerUp(4, 100.f, Y(600.f));
    driver_.Step();
    EXPECT_TRUE(driver_.LogContains("Stopped tracking left finger"));
    driver_.FingerDown(5, 800.f, Y(300.f));
    driver_.Step();
    EXPECT_EQ(look->rightFingerId, 5) << "a new right-half touch takes over";
    driver_.FingerUp(5, 800.f, Y(300.f));
    driver_.Step();
    // A wider window (full screen) moves the middle line with it.
    platform::Screen::SetSize(2560, 720);
    // The middle is now 2560 / 2 = 1280, so x = 1000, on the right half before, counts as left.
    driver_.FingerDown(6, 1000.f, Y(300.f));
    driver_.Step();
    EXPECT_EQ(look->leftFingerId, 6);
    EXPECT_EQ(look->rightFingerId, -1);
    platform::Screen::SetSize(1280, 720);
}

}  // namespace

namespace {

// Records which of the map's notifications reached it.
struct Receiver : game::IGameplayActions {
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

    // Setting a receiver replaces the earlier one instead of adding to it. Releasing W gives
    // Movement a change to report, so a leftover link to first would raise its count.
    g.SetCallbacks(&second);
    driver_.KeyUp(platform::KeyCode::W);
    driver_.KeyDown(platform::KeyCode::LeftControl);
    const int before = first.movement;
    driver_.Step(2);
    EXPECT_EQ(first.movement, before) << "the previous receiver hears nothing more";
    EXPECT_GT(second.movement, 0);
    EXPECT_GT(second.attack, 0);
    EXPECT_GT(second.ride, 0) << "ctrl drives both Attack and Ride";
    // Both receivers were declared after actions and are destroyed before it, so the map is
    // disposed while the objects it calls still exist.
    actions.Dispose();
}

}  // namespace

namespace {

class HandOverlayTest : public PlayerFixture {
  protected:
    // Builds a canvas holding a hand, which holds the picture. Three pictures per state are enough
    // to tell a wrapped index from a clamped one. The final Step gives the new components a frame
    // before a test reads them.
    HandOverlayTest() {
        platform::GameObject* root = platform::GameObject::Create("HandCanvas");
        root->AddComponent<platform::RectTransform>();
        root->AddComponent<platform::Canvas>()->referenceResolution = {1280.f, 720.f};
        platform::GameObject* hand = platform::GameObject::Create("Hand", root->transform());
        auto* handRt = hand->AddComponent<platform::RectTransform>();
        platform::GameObject* img = platform::GameObject::Create("HandImg", hand->transform());
        img->AddComponent<platform::RectTransform>();
        hc_ = root->AddComponent<game::HandController>();
        hc_->handTrans = handRt;
        hc_->handImg = img->AddComponent<platform::Image>();
        for (int i = 0; i < 3; ++i) {
            game::HandPicture p;
            p.sprite.name = "up" + std::to_string(i);
            hc_->fingerUpSprites.push_back(p);
            p.sprite.name = "down" + std::to_string(i);
            hc_->fingerDownSprites.push_back(p);
        }
        driver_.Step();
    }
    // The next test counts on a hidden hand and on type 1, which selects picture 0.
    ~HandOverlayTest() override {
        game::HandController::isShowHand = false;
        game::HandController::setHandTypeIndex(1);
    }
    bool HandShown() const { return hc_->handTrans->gameObject()->activeSelf(); }
    game::HandController* hc_ = nullptr;
};

TEST_F(HandOverlayTest, OffByDefaultAndHandTypesCountFromOne) {
    EXPECT_FALSE(HandShown()) << "hidden at start";
    driver_.FingerDown(3, 300.f, Y(300.f));
    driver_.Step(20);
    EXPECT_FALSE(HandShown()) << "isShowHand is off";
    EXPECT_FALSE(hc_->isHolding);

    // The index is type - 1 wrapped to the three pictures: 5 gives (5 - 1) % 3 = 1. Zero and
    // negative types give 0, while handTypeIndex() still returns the number as passed.
    struct Case {
        int type, index;
    } cases[] = {{1, 0}, {3, 2}, {5, 1}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        hc_->SetHandType(c.type);
        EXPECT_EQ(hc_->pictureIndex(), c.index) << c.type;
        EXPECT_EQ(game::HandController::handTypeIndex(), c.type);
        EXPECT_EQ(hc_->handImg->sprite.name, "down" + std::to_string(c.index));
    }
    // The last case left down0 showing and type 2 would pick down1, so an unchanged name proves
    // nothing was assigned.
    hc_->fingerDownSprites.clear();
    hc_->SetHandType(2);  // no pressed pictures: the picture stays as it was
    EXPECT_EQ(hc_->handImg->sprite.name, "down0");
}

TEST_F(HandOverlayTest, PressShowsTheHandAndItHidesTapTimeAfterTheLift) {
    game::HandController::isShowHand = true;
    hc_->tapTime = 0.3f;
    driver_.FingerDown(3, 300.f, Y(300.f));
    driver_.Step(2);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(hc_->isHolding);
    EXPECT_EQ(hc_->handImg->sprite.name, "up0") << "released picture first";
    driver_.StepSeconds(0.15f);
    EXPECT_EQ(hc_->handImg->sprite.name, "down0");
    driver_.FingerUp(3, 300.f, Y(300.f));
    driver_.Step();
    // The limit is 0.1 + 0.3 = 0.4 s after the lift: 0.3 s falls short of it, and the further 0.15
    // s passes it.
    driver_.StepSeconds(0.3f);
    EXPECT_TRUE(HandShown()) << "still within 0.1 s + tapTime";
    driver_.StepSeconds(0.15f);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(hc_->isHolding);
}

}  // namespace
