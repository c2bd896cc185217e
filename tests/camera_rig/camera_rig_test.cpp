/*
 * Checks how a brain on a real camera hands its pose and field of view over to virtual cameras.
 * Each test sets up targets and priorities, steps the engine, and compares the camera's transform
 * with a pose worked out by hand. The brain writes the camera only while a virtual camera is
 * active, and the game may place it again after the release. Tests that need exact poses after one
 * frame set the blend time to zero first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/camera_rig/camera_rig_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/render/camera.h"

using namespace platform;

namespace {

// Compares axis by axis, so that a failure shows which coordinate is off.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A menu camera with the brain, a player body to follow and a death camera following it.
class CameraRigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<Engine>(o);
        driver = std::make_unique<TestDriver>(*engine);
        GameObject* cam = GameObject::Create("MainCamera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        brain = cam->AddComponent<CameraRigBrain>();
        cam->transform()->SetPosition({0, 5, -10});
        home = cam->transform()->position();

        body = GameObject::Create("Player")->transform();
        body->SetPosition({10, 0, 0});
        body->SetEulerAngles({0, 90, 0});  // facing +x
        GameObject* vc = GameObject::Create("DeathCam");
        death = vc->AddComponent<VirtualCamera>();
        // The offset is in the body's own frame. With the body at (10, 0, 0) and turned to +x, 4
        // back and 2 up puts the camera at (6, 2, 0), the pose that several tests expect.
        death->followOffset = {0, 2, -4};
        death->fieldOfView = 40;
        death->SetFollow(body);
        death->SetLookAt(body);
        // Starts inactive, so the brain has nothing to follow until a test switches it on.
        vc->SetActive(false);
    }
    void TearDown() override {
        // The driver holds a reference to the engine and so goes first.
        driver.reset();
        engine.reset();
    }
    Transform* cam() const { return brain->transform(); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<TestDriver> driver;
    Camera* camera = nullptr;
    CameraRigBrain* brain = nullptr;
    VirtualCamera* death = nullptr;
    Transform* body = nullptr;
    glm::vec3 home{0.f};
};

TEST_F(CameraRigTest, ActiveVirtualCameraTakesOverWithABlendAndLetsGoWhenItGoes) {
    driver->Step(5);
    // With no virtual camera active, the brain must leave the camera where the game put it.
    ExpectNear(cam()->position(), home);
    EXPECT_EQ(brain->activeCamera(), nullptr);

    death->gameObject()->SetActive(true);
    driver->Step();
    EXPECT_EQ(brain->activeCamera(), death);
    EXPECT_TRUE(brain->IsBlending());
    driver->StepSeconds(0.24f);
    const glm::vec3 mid = cam()->position();
    // Home and goal lie about 12 m apart, so being over 1 m from both shows a real in-between
    // pose, neither a cut nor a camera that has not moved.
    EXPECT_GT(glm::distance(mid, home), 1.f);
    EXPECT_GT(glm::distance(mid, glm::vec3(6, 2, 0)), 1.f);

    driver->StepSeconds(0.3f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(cam()->position(), {6, 2, 0});  // 4 m behind a body facing +x, 2 m up
    // From (6, 2, 0) to the body at (10, 0, 0) is (4, -2, 0), the look-at direction.
    ExpectNear(cam()->forward(), glm::normalize(glm::vec3(4, -2, 0)));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.f);

    body->SetPosition({10, 0, 5});  // the body moves: the rig follows at once
    driver->Step();
    ExpectNear(cam()->position(), {6, 2, 5});

    death->gameObject()->SetActive(false);
    driver->Step();
    EXPECT_EQ(brain->activeCamera(), nullptr);
    cam()->SetPosition(home);  // the game puts the camera back home; the brain keeps off
    driver->Step(3);
    ExpectNear(cam()->position(), home);
}

TEST_F(CameraRigTest, HighestPriorityWinsAndTiesGoToTheLatest) {
    // No blend, so a change of camera shows in full after a single frame.
    brain->blendTime = 0;
    GameObject* a = GameObject::Create("A");
    a->transform()->SetPosition({1, 0, 0});
    auto* ca = a->AddComponent<VirtualCamera>();
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({2, 0, 0});
    auto* cb = b->AddComponent<VirtualCamera>();
    driver->Step();
    EXPECT_EQ(brain->activeCamera(), cb) << "same priority: the one activated last";
    // A higher priority beats the later activation that decided the tie.
    ca->priority = 20;
    driver->Step();
    EXPECT_EQ(brain->activeCamera(), ca);
    ExpectNear(cam()->position(), {1, 0, 0});
    // From here on ca points to a destroyed component and must not be used; the remaining camera
    // takes over without being activated again.
    Destroy(a);
    driver->Step(2);
    EXPECT_EQ(brain->activeCamera(), cb);
    ExpectNear(cam()->position(), {2, 0, 0});
}

TEST_F(CameraRigTest, DestroyedTargetLeavesTheCameraWhereItWas) {
    brain->blendTime = 0;
    death->gameObject()->SetActive(true);
    driver->Step();
    const glm::vec3 before = cam()->position();
    Destroy(body->gameObject());
    // The virtual camera stays active without its target, and it must neither jump to the origin
    // nor let go of the brain.
    driver->Step(3);
    ExpectNear(cam()->position(), before);
    EXPECT_EQ(brain->activeCamera(), death);
}

TEST_F(CameraRigTest, ReleasedCameraReturnsToItsLocalPoseUnlessTheGameMovedIt) {
    // The player's eye camera under its head carries a brain too: the death view takes both.
    GameObject* head = GameObject::Create("Head", body);
    head->transform()->SetLocalPosition({0, 1.6f, 0});
    GameObject* eye = GameObject::Create("FirstPersonCamera", head->transform());
    auto* eyeCam = eye->AddComponent<Camera>();
    eyeCam->fieldOfView = 70;
    // The eye sits at its head's origin, so its own pose is a local zero, and its own field of
    // view is 70.
    eye->AddComponent<CameraRigBrain>()->blendTime = 0;
    brain->blendTime = 0;
    death->followDamping = 0.5f;

    death->gameObject()->SetActive(true);
    driver->Step();
    // The goal jumps 10 m along z. Both brains ask the same virtual camera for a pose in one
    // frame, and a second damping step would carry it farther than one.
    body->SetPosition({10, 0, 10});
    driver->Step();
    ExpectNear(eye->transform()->position(), cam()->position());  // one pose for both brains
    EXPECT_GT(cam()->position().z, 0.5f) << "damping stepped once per frame, not once per brain";
    EXPECT_LT(cam()->position().z, 1.5f);
    EXPECT_FLOAT_EQ(eyeCam->fieldOfView, 40.f);

    // Moved before the brain runs its release, so the brain has to notice the move and not put an
    // older pose over it.
    cam()->SetPosition(home);  // the game takes the menu camera home in the same frame
    death->gameObject()->SetActive(false);
    driver->Step();
    ExpectNear(cam()->position(), home);
    // The eye was not moved by the game, so it gets its local pose back. A saved world pose would
    // be wrong here, as the body has moved 10 m since the takeover.
    ExpectNear(eye->transform()->localPosition(), glm::vec3(0));
    ExpectNear(eye->transform()->localEulerAngles(), glm::vec3(0));
    EXPECT_FLOAT_EQ(eyeCam->fieldOfView, 70.f);
}

TEST_F(CameraRigTest, DampedFollowTrailsThenCatchesUp) {
    brain->blendTime = 0;
    death->followDamping = 0.5f;
    death->gameObject()->SetActive(true);
    driver->Step();
    // Damping applies to later moves only: the first frame starts at the goal and does not trail
    // in from elsewhere.
    ExpectNear(cam()->position(), {6, 2, 0});  // starts at its goal
    body->SetPosition({10, 0, 10});
    driver->Step();
    EXPECT_LT(cam()->position().z, 5.f);
    EXPECT_GT(cam()->position().z, 0.f);
    // Two seconds are four times the damping time, enough to close the 10 m gap to within a
    // centimetre.
    driver->StepSeconds(2.f);
    ExpectNear(cam()->position(), {6, 2, 10}, 0.01f);
}

}  // namespace
