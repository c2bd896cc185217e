/*
 * Drives an Animator through the states of small controllers built in code and checks the current
 * state, the pose of a child transform, the events sent and the parameter values. The fixture
 * builds an engine with a rig whose "Arms" child the clips move by name, and installs a shared
 * controller that some tests replace with their own. Tests set parameters by hash and then step
 * the driver, since transitions, poses and events are checked only after time has advanced.
 * Parameter reads and clip lengths are also checked with no step at all.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"

using namespace platform;

namespace {

// Records the events its animator sends.
class EventLog : public Component, public IAnimationEventReceiver {
  public:
    std::vector<std::string> names;
    void OnAnimationEvent(const AnimationEvent& e) override { names.push_back(e.functionName); }
};

// The arms rig of a first-person weapon: an idle that sways the "Arms" child, an attack that
// kicks it back once, and a reload bool.
std::shared_ptr<AnimatorController> ArmsController() {
    // Loops, as no loop argument is given; only the attack turns looping off.
    auto idle = std::make_shared<AnimationClip>("Idle", 2.f);
    idle->AddChannel("Arms", ClipProperty::LocalPosition,
                     [](float t) { return glm::vec3(0, t * 0.01f, 0); });
    auto attack = std::make_shared<AnimationClip>("Attack", 0.5f, /*loop=*/false);
    // The pose is constant, so a check at any moment of the attack reads z = -1. "AttackEnd" sits
    // exactly on the clip's end, the same instant at which the exit transition may leave the
    // state, so it covers an event that could be lost there.
    attack
        ->AddChannel("Arms", ClipProperty::LocalPosition, [](float) { return glm::vec3(0, 0, -1); })
        .AddEvent({.time = 0.1f, .functionName = "Shot"})
        .AddEvent({.time = 0.5f, .functionName = "AttackEnd"});
    auto reload = std::make_shared<AnimationClip>("Reload", 1.5f);
    reload->AddChannel("Arms", ClipProperty::LocalEulerAngles,
                       [](float) { return glm::vec3(30, 0, 0); });
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("AnimSetID", AnimatorParameterType::Float)
        .AddParameter("Attack", AnimatorParameterType::Trigger)
        .AddParameter("isReload", AnimatorParameterType::Bool);
    const int sIdle = c->AddState("Idle", idle);
    const int sAttack = c->AddState("Attack", attack);
    const int sReload = c->AddState("Reload", reload);
    // The source is -1 instead of an index from AddState, so the attack isn't tied to one starting
    // state. The tests take it from Idle.
    c->AddTransition({-1, sAttack, {{AnimatorConditionMode::If, "Attack"}}, false, 1.f, 0.f});
    // With no condition, exit time alone ends the attack: 1.0 is one full play of the clip, 0.5 s.
    c->AddTransition({sAttack, sIdle, {}, true, 1.f, 0.f});
    // This and the next transition wait for no exit time, so the bool alone decides how long
    // Reload lasts.
    c->AddTransition({sIdle, sReload, {{AnimatorConditionMode::If, "isReload"}}, false, 1.f, 0.f});
    c->AddTransition(
        {sReload, sIdle, {{AnimatorConditionMode::IfNot, "isReload"}}, false, 1.f, 0.f});
    return c;
}

class AnimatorTest : public ::testing::Test {
  protected:
    // The engine comes first because the system and the driver are built on it, and the scene
    // objects are created once all three exist.
    void SetUp() override {
        EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<Engine>(o);
        system = std::make_unique<AnimatorSystem>(*engine);
        driver = std::make_unique<TestDriver>(*engine);
        GameObject* rig = GameObject::Create("Player");
        arms = GameObject::Create("Arms", rig->transform())->transform();
        animator = rig->AddComponent<Animator>();
        animator->runtimeAnimatorController = ArmsController();
        events = rig->AddComponent<EventLog>();
    }
    // Reverse of the set-up order: the driver and the system were given a reference to the engine,
    // so they go before it.
    void TearDown() override {
        driver.reset();
        system.reset();
        engine.reset();
    }
    bool In(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo().IsName(state);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<AnimatorSystem> system;
    std::unique_ptr<TestDriver> driver;
    Animator* animator = nullptr;
    Transform* arms = nullptr;
    EventLog* events = nullptr;
};

// These are computed during static initialization, before a fixture has built an engine, so
// hashing must work without one.
const int kAttack = Animator::StringToHash("Attack");
const int kReload = Animator::StringToHash("isReload");
const int kAnimSet = Animator::StringToHash("AnimSetID");

TEST(AnimatorHash, StableAndDistinctForTheGameNames) {
    EXPECT_EQ(Animator::StringToHash("Attack"), Animator::StringToHash(std::string("Attack")));
    EXPECT_NE(kAttack, kReload);
    EXPECT_NE(kAttack, kAnimSet);
    EXPECT_NE(Animator::StringToHash("attack"), kAttack);
}

TEST_F(AnimatorTest, TriggerPlaysTheAttackOnceWithItsEventsThenReturns) {
    driver->Step();
    EXPECT_TRUE(In("Idle"));
    animator->SetTrigger(kAttack);
    driver->Step();
    EXPECT_TRUE(In("Attack"));
    EXPECT_EQ(arms->localPosition(), glm::vec3(0, 0, -1));
    // Carries the attack to its 0.5 s end, past both events and the exit transition.
    driver->StepSeconds(0.5f);
    EXPECT_TRUE(In("Idle")) << "exit time took it back";
    EXPECT_EQ(events->names, (std::vector<std::string>{"Shot", "AttackEnd"}));
    // Had the trigger stayed set, the -1 transition would have started a second attack and "Shot"
    // would be logged again.
    driver->StepSeconds(0.5f);
    EXPECT_TRUE(In("Idle")) << "the trigger was spent";
    EXPECT_EQ(events->names.size(), 2u);
}

TEST_F(AnimatorTest, BoolHoldsAStateAndLoopingEventsFireEveryLoop) {
    auto loop = std::make_shared<AnimationClip>("Walk", 1.f);
    loop->AddEvent({.time = 0.f, .functionName = "StepL"})
        .AddEvent({.time = 0.5f, .functionName = "StepR"});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", loop);
    animator->runtimeAnimatorController = c;
    // With a 1 s loop, StepL falls at 0, 1 and 2 s and StepR at 0.5 and 1.5 s. Stopping at 2.25 s
    // keeps clear of the StepR due at 2.5 s.
    driver->StepSeconds(2.25f);
    EXPECT_EQ(events->names,
              (std::vector<std::string>{"StepL", "StepR", "StepL", "StepR", "StepL"}));

    animator->runtimeAnimatorController = ArmsController();
    // Must follow the controller swap, since the walk controller declares no parameters.
    animator->SetBool(kReload, true);
    // Two full loops of the 1.5 s reload clip, showing that reaching its end doesn't leave the
    // state.
    driver->StepSeconds(3.f);
    EXPECT_TRUE(In("Reload"));
    EXPECT_NEAR(arms->localEulerAngles().x, 30.f, 1e-3f);
    animator->SetBool(kReload, false);
    driver->Step();
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, DampedFloatEasesTowardItsTargetWithoutOvershoot) {
    float last = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // The time step is passed in, so the damping runs without stepping the driver; 120 calls
        // make 2 s.
        animator->SetFloat(kAnimSet, 4.f, 0.2f, 1.f / 60.f);
        const float v = animator->GetFloat(kAnimSet);
        EXPECT_GE(v, last);
        EXPECT_LE(v, 4.f);
        last = v;
        // The twelfth call, so 12/60 = 0.2 s have passed, equal to the damping time.
        if (frame == 11) {
            EXPECT_GT(v, 1.5f) << "well on the way after 0.2 s";
        }
    }
    EXPECT_NEAR(last, 4.f, 0.01f);
    // Without damping arguments the value is set at once, even downwards.
    animator->SetFloat(kAnimSet, 1.f);
    EXPECT_EQ(animator->GetFloat(kAnimSet), 1.f);
}

TEST_F(AnimatorTest, UnknownParametersAreWarnedOnceAndIgnored) {
    animator->SetFloat(Animator::StringToHash("Speed"), 2.f);
    animator->SetFloat(Animator::StringToHash("Speed"), 3.f);
    animator->SetBool(kAttack, true);  // a trigger, not a bool
    // One message for the two "Speed" calls and one for the bool set on a trigger.
    EXPECT_EQ(driver->LogCount("no parameter"), 2u);
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 0.f);
    // A wrongly typed set must not arm the trigger, or this step would enter Attack.
    driver->Step();
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, ClipLengthsAreReadableAndCrossFadeBlendsThePoses) {
    const auto clips = animator->animationClips();
    // Clips come in the order their states were added: Idle, Attack, Reload.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_FLOAT_EQ(clips[0]->length(), 2.f);
    EXPECT_FLOAT_EQ(clips[1]->length(), 0.5f);
    EXPECT_FLOAT_EQ(clips[2]->length(), 1.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 2.f);

    auto c = std::make_shared<AnimatorController>();
    auto at = [](float z) {
        auto clip = std::make_shared<AnimationClip>("", 1.f);
        // z is captured by value because the clip keeps the function after this helper has
        // returned.
        clip->AddChannel("Arms", ClipProperty::LocalPosition,
                         [z](float) { return glm::vec3(0, 0, z); });
        return clip;
    };
    c->AddState("A", at(0.f));
    c->AddState("B", at(10.f));
    animator->runtimeAnimatorController = c;
    driver->Step();
    animator->CrossFade(Animator::StringToHash("B"), 0.5f);
    // Half of the 0.5 s fade, so z is about 0.5 * 10 = 5. A single 1/60 s frame moves it by 0.33,
    // which the tolerance allows for.
    driver->StepSeconds(0.25f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(arms->localPosition().z, 5.f, 0.4f);
    driver->StepSeconds(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(In("B"));
    EXPECT_FLOAT_EQ(arms->localPosition().z, 10.f);
}

TEST_F(AnimatorTest, BlendStateMixesItsClipsByTheParameter) {
    auto pose = [](float y) {
        auto clip = std::make_shared<AnimationClip>("", 1.f);
        clip->AddChannel("Arms", ClipProperty::LocalPosition,
                         [y](float) { return glm::vec3(0, y, 0); });
        return clip;
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("AnimSetID", AnimatorParameterType::Float);
    // Each clip is paired with the parameter value at which it plays alone.
    c->AddBlendState("Arms", "AnimSetID", {{pose(0), 0.f}, {pose(2), 1.f}, {pose(10), 2.f}});
    animator->runtimeAnimatorController = c;
    struct Case {
        float param, y;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 6}, {2, 10}, {7, 10}};
    for (const Case& k : cases) {
        animator->SetFloat(kAnimSet, k.param);
        driver->Step();
        EXPECT_NEAR(arms->localPosition().y, k.y, 1e-4f) << k.param;
    }
}

TEST_F(AnimatorTest, PausedGameFreezesAnimatorsUnlessTheyIgnoreTimeScale) {
    driver->Step();
    Time::SetTimeScale(0.f);
    const float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    driver->StepSeconds(0.5f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
    animator->ignoreTimeScale = true;
    driver->StepSeconds(0.5f);
    // Half a second of the 2 s idle clip is 0.25 of its normalized time.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, before + 0.25f, 1e-3f);
    // The scale is set through a static call, so it is put back rather than left at zero.
    Time::SetTimeScale(1.f);
}

TEST_F(AnimatorTest, CloneSharesTheControllerAndCopiesParameters) {
    animator->SetBool(kReload, true);
    GameObject* copy = Instantiate(animator->gameObject());
    Animator* other = copy->GetComponent<Animator>();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->runtimeAnimatorController, animator->runtimeAnimatorController);
    EXPECT_TRUE(other->GetBool(kReload));
    // The controller is shared but the values are not: clearing the copy's bool leaves the
    // original reloading while the copy stays in Idle.
    other->SetBool(kReload, false);
    EXPECT_TRUE(animator->GetBool(kReload));
    driver->StepSeconds(0.2f);
    EXPECT_TRUE(In("Reload"));
    EXPECT_TRUE(other->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

}  // namespace
