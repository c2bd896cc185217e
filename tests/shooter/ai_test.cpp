/*
 * Plays short fights in a simulated world and checks how AI characters see, hear, chase, strike
 * and shoot, and how a head follows its look target. The AI tests build the scene first, then the
 * fixture's driver advances time while listeners count attacks or record shot times. Expected
 * values are worked out from the timings and distances set at the top of a test, with slack for
 * the step length. Shooter() supplies the armed AI for the burst, distance, reload and repeat
 * tests, while the counting subclasses record calls and still pass them on to the base class.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/shooter/v_ai_shooter_manager.h"
#include "platform/shooter/v_control_ai_combat.h"
#include "platform/shooter/v_control_ai_shooter.h"
#include "platform/shooter/v_head_track.h"
#include "platform/shooter/v_shooter_weapon.h"
#include "shooter_fixture.h"

using namespace platform;

namespace {

TEST_F(ShooterTest, AISeesATargetInViewAndNotBehindAWall) {
    Floor();
    // Centred at x = -4 and 6 m wide, it covers x from -7 to -1. The line from the AI to {-5, 0,
    // 8} crosses z = 4 at x = -2.5 and is blocked, while the line to {0, 0, 8} passes 1 m clear of
    // its edge.
    auto* wall = Box("Wall", {-4, 1.5f, 4}, {6, 3, 0.5f});  // ahead of the AI, to its left
    (void)wall;
    auto* ai = Enemy<vControlAI>({0, 0, 0});
    ai->maxSightDistance = 15.f;
    // 90° in all is 45° to either side: {4, 0, 8} lies about 27° off the forward axis and is seen,
    // {8, 0, 1} about 83° off and is not.
    ai->fieldOfView = 90.f;
    struct Case {
        const char* name;
        glm::vec3 at;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 8}, true},
        {"ahead at an angle", {4, 0, 8}, true},
        {"behind the wall", {-5, 0, 8}, false},
        {"outside the field of view", {8, 0, 1}, false},
        {"behind the AI", {0, 0, -6}, false},
        {"beyond sight distance", {0, 0, 16}, false},
    };
    auto* target = Target({0, 0, 8});
    ai->SetCurrentTarget(target->transform());
    // This step lets the AI notice the target at {0, 0, 8}, which gives it the sighting that the
    // hunt further down starts from.
    driver->Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->transform()->SetPosition(c.at);
        // The target is moved through its transform with no step in between, so the physics world
        // has to be told before CanSee() is asked.
        Physics::SyncTransforms();
        EXPECT_EQ(ai->CanSee(target->transform()), c.seen);
    }
    // Once hidden, the target is hunted where it was last seen, then given up.
    ai->lostTargetTime = 1.f;
    target->transform()->SetPosition({-5, 0, 8});
    Physics::SyncTransforms();
    driver->Step();
    EXPECT_FALSE(ai->canSeeTarget());
    EXPECT_EQ(ai->currentState(), AIStates::Chase);
    EXPECT_FLOAT_EQ(ai->lastTargetPosition().z, 8.f);
    // Longer than lostTargetTime, so the hunt has run out by the end: 1.2 s against 1 s.
    driver->StepSeconds(1.2f);
    EXPECT_EQ(ai->currentState(), AIStates::Idle);
}

TEST_F(ShooterTest, MeleeAIWalksAroundAWallToItsTargetAndStrikesAtItsInterval) {
    Floor();
    // The wall covers x from -4 to 4 and z from 2.75 to 3.25, straight across the direct path, so
    // the AI has to go round one of its ends.
    Box("Wall", {0, 1, 3}, {8, 2, 0.5f});
    auto* ai = Enemy<vControlAICombat>({0, 0, 0});
    ai->attackInterval = 0.5f;
    ai->damage = 10.f;
    auto* target = Target({0, 0, 7});
    ai->SetCurrentTarget(target->transform());
    Bake();
    int attacks = 0;
    ai->onAttack.AddListener([&] { ++attacks; });
    // The target is behind the wall: a noise from it sends the AI hunting around the wall.
    vControlAI::HearShot(target->transform()->position(), target->transform());
    // Hearing the shot does not change the state by itself; the AI reacts in a later step.
    EXPECT_EQ(ai->currentState(), AIStates::Idle);
    bool throughWall = false;
    glm::vec3 last = ai->transform()->position();
    ASSERT_TRUE(driver->StepUntil(
        [&] {
            const glm::vec3 p = ai->transform()->position();
            // Checks eleven points along the path since the previous call, so a fast move cannot
            // skip over the thin wall between two steps. The limits 3.9 and 0.2 lie just inside
            // the wall's half sizes of 4 and 0.25, so brushing its surface does not count as going
            // through.
            for (int i = 0; i <= 10; ++i) {
                const glm::vec3 q = last + (p - last) * (float(i) / 10.f);
                throughWall |= std::abs(q.x) < 3.9f && std::abs(q.z - 3.f) < 0.2f;
            }
            EXPECT_TRUE(std::isfinite(ai->input.x) && std::isfinite(ai->input.z));
            // The next call measures its path from here, so this has to come after the sampling
            // loop.
            last = p;
            return target->currentHealth() < 100.f;
        },
        1200));
    EXPECT_FALSE(throughWall);
    const float apart = glm::length(ai->transform()->position() - target->transform()->position());
    EXPECT_LE(apart, ai->attackDistance + 0.1f);
    // The lower bound catches an AI that keeps walking into its target instead of halting at
    // striking distance.
    EXPECT_GE(apart, ai->attackDistance * 0.75f) << "it stops short of its target";
    EXPECT_EQ(ai->currentState(), AIStates::Combat);
    // StepUntil ended at the first loss of health, so exactly one strike of 10 has landed.
    EXPECT_FLOAT_EQ(target->currentHealth(), 90.f);
    // Strikes keep their interval: 2 s more bring four more.
    driver->StepSeconds(2.f);
    // 2 s at an interval of 0.5 s is four strikes of 10, which takes 90 down to 50 and the count
    // from 1 to 5.
    EXPECT_FLOAT_EQ(target->currentHealth(), 50.f);
    EXPECT_EQ(attacks, 5);
    // A dead AI stops striking.
    const vDamage kill = Hit(1000.f);
    ai->TakeDamage(&kill);
    // Twice the attack interval, so a dead AI that still struck would show up in the target's
    // health.
    driver->StepSeconds(1.f);
    EXPECT_EQ(ai->currentState(), AIStates::Dead);
    EXPECT_FLOAT_EQ(target->currentHealth(), 50.f);
}

// A shooter AI with its manager and a gun that refills itself.
vControlAIShooter* Shooter(ShooterTest& t, const glm::vec3& at) {
    auto* ai = t.Enemy<vControlAIShooter>(at);
    // The gun has to sit below the AI in the hierarchy, because the tests fetch it with
    // GetComponentInChildren().
    auto* gunObject = GameObject::Create("Gun", ai->transform());
    gunObject->transform()->SetLocalPosition({0.3f, 1.4f, 0.4f});
    auto* gun = gunObject->AddComponent<vShooterWeapon>();
    gun->shootFrequency = 0.1f;
    gun->usesReload = false;
    gun->clipSize = 5;
    gun->ammo = 5;
    // Equal limits leave no spread in the damage, and a low value lets the target last through
    // long fire.
    gun->maxDamage = gun->minDamage = 1;
    auto* manager = ai->gameObject()->AddComponent<vAIShooterManager>();
    manager->ignoreTags = {"Enemy"};
    return ai;
}

TEST_F(ShooterTest, StandingShooterFiresInBurstsBoundedByItsTimings) {
    Floor();
    vControlAIShooter* ai = Shooter(*this, {0, 0, 0});
    ai->minTimeShooting = 0.5f;
    ai->maxTimeShooting = 1.f;
    ai->minTimeToWait = 1.f;
    ai->maxTimeToWait = 1.5f;
    auto* target = Target({0, 0, 8});  // inside the 4..12 m band, in view
    target->maxHealth = 100000;
    ai->SetCurrentTarget(target->transform());
    Bake();
    std::vector<double> shots;
    auto* gun = ai->GetComponentInChildren<vShooterWeapon>();
    // Records the simulated time of the shots, so the lengths measured below do not depend on how
    // fast the test machine runs.
    gun->onShot.AddListener([&] { shots.push_back(Time::time()); });
    const glm::vec3 start = ai->transform()->position();
    driver->StepSeconds(8.f);

    EXPECT_LT(glm::length(ai->transform()->position() - start), 0.05f);  // it stands
    EXPECT_LT(target->currentHealth(), float(target->maxHealth));        // and hits
    // Has to stop the test here when nothing was fired, since shots[0] is read next.
    ASSERT_FALSE(shots.empty());
    // Split into bursts at gaps longer than a few shot intervals.
    std::vector<std::pair<double, double>> bursts{{shots[0], shots[0]}};
    // A pair holds the first and last shot time of a burst. The 0.3 s limit lies between the 0.1 s
    // shot interval and the shortest pause of 1 s, so shots at 5.0, 5.1 and 6.4 give the bursts
    // 5.0 to 5.1 and 6.4 to 6.4.
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.1 - 1e-3);  // never faster than the gun
        if (shots[i] - shots[i - 1] > 0.3)
            bursts.push_back({shots[i], shots[i]});
        else
            bursts.back().second = shots[i];
    }
    ASSERT_GE(bursts.size(), 3u);
    // Leaves out the last burst: the run may have ended in the middle of it, and no pause follows
    // it.
    for (size_t i = 0; i + 1 < bursts.size(); ++i) {
        SCOPED_TRACE(i);
        const double length = bursts[i].second - bursts[i].first;
        // The last shot can fall up to one shot interval before the shooting time ends, so 0.5 s
        // of shooting may measure only 0.4 s between first and last shot. The 0.02 s allows for
        // the step length.
        EXPECT_GE(length, 0.5 - 0.1 - 0.02);
        EXPECT_LE(length, 1.0 + 0.02);
        const double pause = bursts[i + 1].first - bursts[i].second;
        EXPECT_GE(pause, 1.0 - 0.02);
        // The unused end of the shooting time, up to 0.1 s, adds to the measured pause, so the
        // longest wait of 1.5 s may show as 1.6 s plus slack.
        EXPECT_LE(pause, 1.5 + 0.1 + 0.05);
    }
}

TEST_F(ShooterTest, ShooterKeepsItsDistanceBand) {
    Floor();
    vControlAIShooter* ai = Shooter(*this, {0, 0, 0});
    auto* target = Target({0, 0, 2});  // nearer than minDistanceToShot
    target->maxHealth = 100000;
    ai->SetCurrentTarget(target->transform());
    Bake();
    driver->StepSeconds(3.f);
    const float d = glm::length(ai->transform()->position() - target->transform()->position());
    EXPECT_GE(d, ai->minDistanceToShot - 0.6f);
    EXPECT_LE(d, ai->maxDistanceToShot);
    // Far away in sight: it closes in until inside the band.
    target->transform()->SetPosition({0, 0, 18});
    // The target is now at least 18 m from where the AI started, so the sight distance is raised
    // to keep it in view and let the AI approach.
    ai->maxSightDistance = 30.f;
    driver->StepSeconds(6.f);
    const float d2 = glm::length(ai->transform()->position() - target->transform()->position());
    EXPECT_LE(d2, ai->maxDistanceToShot + 0.1f);
}

TEST_F(ShooterTest, AShotNearbyStartlesAnAIOnceAndSendsItThere) {
    Floor();
    auto* ai = Enemy<vControlAICombat>({0, 0, 0});
    // The gun is about 6 m from this AI and inside the radius; the far one, 15 m across and 6 m
    // back, is about 16 m away.
    ai->hearingRadius = 10.f;
    auto* deaf = Enemy<vControlAICombat>({15, 0, 0}, "FarEnemy");
    auto* player = Target({0, 0, -6});  // behind the AI: unseen
    ai->SetCurrentTarget(player->transform());
    deaf->SetCurrentTarget(player->transform());
    Bake();
    int scared = 0, deafScared = 0;
    ai->onScared.AddListener([&] { ++scared; });
    deaf->onScared.AddListener([&] { ++deafScared; });
    auto* gun =
        GameObject::Create("PlayerGun", player->transform())->AddComponent<vShooterWeapon>();
    gun->transform()->SetLocalPosition({0, 1.5f, 0});
    driver->Step();
    // The aim point lies behind the player as seen from the AI, so the bullet flies away from it
    // and only the noise can startle it.
    ASSERT_TRUE(gun->Shoot({0, 1.5f, -20}, player->transform()));
    driver->StepSeconds(0.2f);
    ASSERT_TRUE(gun->Shoot({0, 1.5f, -20}, player->transform()));
    // Two shots, one scare: the second comes 0.2 s later, when the AI is already alarmed.
    EXPECT_EQ(scared, 1);
    EXPECT_EQ(deafScared, 0);
    EXPECT_EQ(ai->currentState(), AIStates::Chase);
    EXPECT_EQ(deaf->currentState(), AIStates::Idle);
    // Its own side's shots do not startle it.
    auto* ally = Enemy<vControlAICombat>({2, 0, 0}, "Ally");
    int allyScared = 0;
    ally->onScared.AddListener([&] { ++allyScared; });
    driver->Step();
    vControlAI::HearShot({0, 1, 0}, ai->transform());
    EXPECT_EQ(allyScared, 0);
}

TEST_F(ShooterTest, AIWithoutSpeedOrOnItsTargetStaysFinite) {
    Floor();
    auto* ai = Enemy<vControlAICombat>({0, 0, 0});
    // Zero speeds and zero distance together are the worst case for the steering: a direction of
    // no length cannot be normalised, and a NaN from it would spread into position, rotation and
    // input.
    ai->chaseSpeed = 0.f;
    ai->turnSpeed = 0.f;
    auto* target = Target({0, 0, 0});  // exactly where the AI stands
    ai->SetCurrentTarget(target->transform());
    Bake();
    driver->StepSeconds(1.f);
    const glm::vec3 p = ai->transform()->position();
    const glm::quat r = ai->transform()->rotation();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z) && std::isfinite(r.w));
    EXPECT_TRUE(std::isfinite(glm::length(ai->input)));
    EXPECT_LT(target->currentHealth(), 100.f);  // in reach: it strikes without turning
}

TEST_F(ShooterTest, HeadTurnsTowardsItsTargetWithinItsLimits) {
    auto* body = GameObject::Create("Body");
    auto* headObject = GameObject::Create("Head", body->transform());
    headObject->transform()->SetLocalPosition({0, 1.7f, 0});
    auto* track = body->AddComponent<vHeadTrack>();
    track->head = headObject->transform();
    track->maxHorizontalAngle = 45.f;
    // Matches the head's height, so the look point of a target standing at y = 0 is level with the
    // head and only the sideways turn matters.
    track->targetHeight = 1.7f;
    auto* target = GameObject::Create("Target");
    target->transform()->SetPosition({10, 0, 10});  // 45° to the right
    track->SetLookTarget(target->transform());
    driver->StepSeconds(2.f);
    // Reads the turn from the head's real forward axis rather than from the component's own
    // angles. The body is never turned, so this world yaw is also the head's yaw relative to the
    // body.
    auto yawOf = [&] {
        const glm::vec3 f = headObject->transform()->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    };
    EXPECT_NEAR(track->currentAngles().x, 45.f, 0.5f);
    EXPECT_NEAR(yawOf(), 45.f, 0.5f);              // the turn does not pile up frame after frame
    // atan2(10, 4) is about 68°, well past the 45° limit.
    target->transform()->SetPosition({10, 0, 4});  // farther to the side: held at the limit
    driver->StepSeconds(2.f);
    EXPECT_NEAR(yawOf(), 45.f, 0.5f);
    track->SetLookTarget(nullptr);
    driver->StepSeconds(2.f);
    // Without a target the head eases back to straight ahead instead of keeping its last angle.
    EXPECT_NEAR(yawOf(), 0.f, 0.5f);
}

// The hooks the game overrides are the ones the template calls.
class CountingShooter : public vControlAIShooter {
  public:
    int inits = 0, checks = 0, shots = 0;

  protected:
    void InitShooter() override {
        // The base set-up has to run as well, or the AI would lack whatever it prepares; the
        // override only adds the count.
        vControlAIShooter::InitShooter();
        ++inits;
    }

  public:
    void CheckCanShot() override {
        ++checks;
        vControlAIShooter::CheckCanShot();
    }
    void Shot() override {
        ++shots;
        vControlAIShooter::Shot();
    }
};
// Counts the shots that reach the manager, so a test can compare them with the AI's own Shot()
// calls. The count goes up even when the gun then refuses to fire.
class CountingManager : public vAIShooterManager {
  public:
    int shoots = 0;
    void Shoot(const glm::vec3& aim) override {
        ++shoots;
        vAIShooterManager::Shoot(aim);
    }
};

TEST_F(ShooterTest, ShooterHooksAreCalledThroughTheirOverrides) {
    Floor();
    auto* ai = Enemy<CountingShooter>({0, 0, 0});
    auto* gun = GameObject::Create("Gun", ai->transform())->AddComponent<vShooterWeapon>();
    gun->transform()->SetLocalPosition({0.3f, 1.4f, 0.4f});
    gun->usesReload = false;
    auto* manager = ai->gameObject()->AddComponent<CountingManager>();
    auto* target = Target({0, 0, 8});
    ai->SetCurrentTarget(target->transform());
    int attacks = 0;
    ai->onAttack.AddListener([&] {
        ++attacks;
        // Adds a second Shot() to each attack, hence the 2 * attacks below. Shot() must not raise
        // onAttack itself, or this listener would call itself again.
        ai->Shot();  // the game fires from its attack listener too; the gun's interval keeps one
    });
    Bake();
    driver->StepSeconds(1.f);
    EXPECT_EQ(ai->inits, 1);
    EXPECT_GT(ai->checks, 30);
    EXPECT_GT(attacks, 3);
    EXPECT_EQ(ai->shots, 2 * attacks);
    EXPECT_EQ(manager->shoots, 2 * attacks);
    EXPECT_EQ(gun->ammo, gun->clipSize);  // a gun without reloading is refilled at each shot
    // Allows one attack to have done no damage yet: with 4 attacks the target must have lost more
    // than three times minDamage.
    EXPECT_LT(target->currentHealth(), 100.f - float(attacks - 1) * float(gun->minDamage));
}

TEST_F(ShooterTest, ShooterReloadsAnEmptyMagazineAndFiresAgain) {
    Floor();
    vControlAIShooter* ai = Shooter(*this, {0, 0, 0});
    // Far longer than the run, so a gap between shots can come only from the reload, not from the
    // wait between bursts.
    ai->minTimeShooting = ai->maxTimeShooting = 100.f;  // one long burst
    auto* gun = ai->GetComponentInChildren<vShooterWeapon>();
    gun->usesReload = true;
    gun->clipSize = gun->ammo = 3;
    gun->reloadTime = 0.5f;
    auto* target = Target({0, 0, 8});
    target->maxHealth = 100000;
    ai->SetCurrentTarget(target->transform());
    std::vector<double> shots;
    gun->onShot.AddListener([&] { shots.push_back(Time::time()); });
    Bake();
    driver->StepSeconds(1.5f);
    // Six shots are two full magazines: 0.2 s of fire, 0.5 s of reload and 0.2 s of fire take
    // about 0.9 s of the 1.5 s.
    ASSERT_GE(shots.size(), 6u);
    // Three shots a magazine, then a pause of the reload time.
    EXPECT_NEAR(shots[1] - shots[0], 0.1, 0.02);
    EXPECT_NEAR(shots[2] - shots[1], 0.1, 0.02);
    EXPECT_GE(shots[3] - shots[2], 0.5 - 0.02);
    EXPECT_LE(shots[3] - shots[2], 0.5 + 0.15);
}

// The same seed and inputs give the same fight.
TEST_F(ShooterTest, BurstsRepeatWithTheSameSeed) {
    // Rebuilds the whole fixture so both runs start from the same state; the last SetUp() is
    // matched by the test's own TearDown(). The listener refers to the local shots, so the world
    // must not be stepped after the lambda returns.
    auto run = [this] {
        TearDown();
        SetUp();
        Floor();
        vControlAIShooter* ai = Shooter(*this, {0, 0, 0});
        ai->minTimeShooting = 0.2f;
        ai->maxTimeShooting = 0.8f;
        ai->minTimeToWait = 0.3f;
        ai->maxTimeToWait = 1.2f;
        auto* target = Target({1, 0, 8});
        ai->SetCurrentTarget(target->transform());
        std::vector<double> shots;
        ai->GetComponentInChildren<vShooterWeapon>()->onShot.AddListener(
            [&] { shots.push_back(Time::time()); });
        Bake();
        driver->StepSeconds(5.f);
        return std::make_pair(shots, target->currentHealth());
    };
    const auto first = run();
    const auto second = run();
    // Makes sure there was a fight to compare, as two runs without a shot would also be equal.
    EXPECT_GT(first.first.size(), 5u);
    // Compared exactly, without tolerance: the smallest drift in timing between the runs counts as
    // a failure.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

}  // namespace
