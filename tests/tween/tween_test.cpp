/*
 * Checks the tween engine from starting a tween to its end: time scale, loops, delays, ids, kills,
 * stale handles, eases and curves. The fixture attaches a tween engine to a headless engine and
 * moves time in whole frames, so progress at a given moment can be worked out by hand. Many tests
 * use a linear ease for the same reason. Tweens read and write through getters and setters or act
 * on a transform, and their handles are used to configure, query or kill them. The ease and curve
 * functions are also tested on their own, without a fixture.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/engine/time.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_engine.h"

using namespace platform;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions o;
        o.logEcho = false;
        engine = std::make_unique<Engine>(o);
        // Starts the pool at 4 records, a size that the test of the growing pool depends on.
        tweens = std::make_unique<TweenEngine>(*engine, 4);
        driver = std::make_unique<TestDriver>(*engine);
    }
    void TearDown() override {
        // Driver and tween engine refer to the engine, so they are released before it.
        driver.reset();
        tweens.reset();
        engine.reset();
    }
    // 60 frames per second headless: one second is 60 steps.
    void Seconds(float s) { driver->Step(int(s * 60.f + 0.5f)); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenEngine> tweens;
    std::unique_ptr<TestDriver> driver;
};

TEST_F(TweenTest, RealTimeTweenRunsWhilePausedAndScaledOneStops) {
    float scaled = 0, real = 0;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    Seconds(0.25f);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    // Both stand at 0.25 here. During the next 0.5 s the scaled tween stays there while the
    // real-time one reaches 0.75.
    Time::SetTimeScale(0.f);
    Seconds(0.5f);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f) << "game-time tween must freeze at time scale 0";
    EXPECT_NEAR(real, 0.75f, 1e-4f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(real, 1.f);
    Time::SetTimeScale(1.f);
    // The frozen tween resumes where it stopped: 0.25 + 0.75 = 1.
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(scaled, 1.f);
    // Finished tweens must leave the active set without being killed.
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenTest, YoyoOfTwoLoopsGoesThereAndBackThenCompletesOnce) {
    GameObject* go = GameObject::Create("Text");
    Transform* t = go->transform();
    int completed = 0;
    // The scale goes from 1 to 3 in 0.5 s, so it is 2 after 0.25 s. The second loop takes another
    // 0.5 s back to 1, and completion belongs to the end of both loops, not of each.
    TweenLocalScale(t, glm::vec3(3.f), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    Seconds(0.25f);
    EXPECT_NEAR(t->localScale().x, 2.f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(t->localScale().x, 3.f, 1e-3f) << "first loop ends at the end value";
    Seconds(0.25f);
    EXPECT_NEAR(t->localScale().x, 2.f, 1e-3f) << "second loop plays backwards";
    EXPECT_EQ(completed, 0);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.f);
    EXPECT_EQ(completed, 1);
    // Another second shows that a finished tween does not complete again.
    Seconds(1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweeningTarget(t));
}

TEST_F(TweenTest, KillByIdStopsOnlyThoseTweensAndCompleteRunsTheirEnd) {
    float a = 0, b = 0, c = 0;
    int aDone = 0, cDone = 0;
    // The lambdas refer to the caller's variable, not to the parameter, so they stay valid after
    // start returns; a, b and c must outlive their tweens.
    auto start = [](float& v) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 10.f, 1.f);
    };
    start(a).SetId("12MoveIn").OnComplete([&] { ++aDone; });
    start(b).SetId("12MoveOut");
    start(c).SetId(int64_t(12)).OnComplete([&] { ++cDone; });
    Seconds(0.5f);
    const float bMid = b;

    EXPECT_EQ(Tween::KillId("12MoveIn"), 1);
    // The number 12 is a different id from the texts that begin with 12, so "12MoveOut" keeps
    // running. With complete set, c jumps to its end value of 10 and its callback runs.
    EXPECT_EQ(Tween::KillId(int64_t(12), /*complete=*/true), 1);
    EXPECT_FALSE(Tween::IsTweening("12MoveIn"));
    EXPECT_TRUE(Tween::IsTweening("12MoveOut"));
    EXPECT_EQ(aDone, 0) << "a plain kill does not complete";
    EXPECT_FLOAT_EQ(c, 10.f);
    EXPECT_EQ(cDone, 1);
    const float aKilled = a;
    Seconds(0.25f);
    // A plain kill leaves the value where it was, while b moves on.
    EXPECT_FLOAT_EQ(a, aKilled);
    EXPECT_GT(b, bMid);
    EXPECT_EQ(Tween::KillId("nothing"), 0);
}

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToTheStartValue) {
    GameObject* go = GameObject::Create("Killedtext");
    Transform* t = go->transform();
    // Uneven on purpose for the check below: the punch must restore each axis to its own start,
    // compared exactly.
    t->SetLocalScale(glm::vec3(1.5f, 1.5f, 1.f));
    bool done = false;
    // Start outside the range the scale can reach, so the first update replaces both.
    float maxX = 0, minX = 10;
    PunchScale(t, glm::vec3(0.2f), 0.3f, 10, 1.f)
        .OnUpdate([&] {
            maxX = std::max(maxX, t->localScale().x);
            minX = std::min(minX, t->localScale().x);
        })
        .OnComplete([&] { done = true; });
    Seconds(0.4f);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->localScale(), glm::vec3(1.5f, 1.5f, 1.f));
    EXPECT_GT(maxX, 1.55f);
    EXPECT_LT(minX, 1.45f) << "elasticity 1 swings below the start too";
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutTouchingIt) {
    GameObject* go = GameObject::Create("Nade");
    // FAIL returns from the function it stands in, which has to return void; this lambda does.
    TweenLocalScale(go->transform(), 1.5f, 1.f).OnComplete([] { FAIL() << "must not complete"; });
    Seconds(0.2f);
    Destroy(go);
    driver->Step(2);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    int shown = 100;
    std::vector<int> steps;
    // The setter collects values instead of writing shown, so the getter's answer changes when the
    // test changes it and not through the tween.
    Tween::To([&] { return shown; }, [&](int g) { steps.push_back(g); }, 200, 0.5f)
        .SetDelay(1.5f)
        .SetEase(Ease::Linear);
    Seconds(1.f);
    EXPECT_TRUE(steps.empty());
    shown = 150;  // the display moved on before the delay ran out
    // The delay ends at 1.5 s and the tween at 2 s. Had the start been read at creation, the first
    // step would lie just above 100 and not at 150 or more.
    Seconds(1.f);
    ASSERT_FALSE(steps.empty());
    EXPECT_GE(steps.front(), 150);
    EXPECT_EQ(steps.back(), 200);
}

TEST_F(TweenTest, HandlesGoStaleAndCallbacksMayStartTweensWhileThePoolGrows) {
    // The pool was made with 4 records: chaining six tweens from completions grows it inside
    // the update pass.
    GameObject* go = GameObject::Create("Gold");
    Transform* t = go->transform();
    int chain = 0;
    // A std::function, because a lambda declared with auto cannot name itself in its own
    // initializer. It is captured by reference and so must outlive the chain.
    std::function<void()> next = [&] {
        // The first tween ends at 1 and makes chain 1, which starts one to 2, and so on. The fifth
        // completion starts the tween to 6, and the sixth starts nothing.
        if (++chain < 6) TweenLocalScale(t, float(chain + 1), 0.1f).OnComplete(next);
    };
    // Five tweens of 10 s are more than the 4 records the pool began with. They outlast the test
    // and are the 5 still active at its end.
    for (int i = 0; i < 5; ++i) Tween::To([] { return 0.f; }, [](float) {}, 1.f, 10.f);
    Tween first = TweenLocalScale(t, 1.f, 0.1f).OnComplete(next);
    Seconds(1.f);
    EXPECT_EQ(chain, 6);
    EXPECT_FLOAT_EQ(t->localScale().x, 6.f);
    EXPECT_FALSE(first.IsActive());
    first.SetLoops(-1).Kill(true);  // stale: must not reach whichever tween reuses the slot
    EXPECT_EQ(tweens->ActiveCount(), 5u);
}

TEST_F(TweenTest, RestartLoopsForeverUntilKilledByTarget) {
    GameObject* go = GameObject::Create("Spinner");
    Transform* t = go->transform();
    // A loop count of -1 repeats without end. After 1.25 s two loops of 0.5 s are over and the
    // third is half done, so y is 1.
    TweenLocalPosition(t, glm::vec3(0, 2, 0), 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    Seconds(1.25f);
    EXPECT_NEAR(t->localPosition().y, 1.f, 1e-3f);
    EXPECT_EQ(Tween::KillTarget(t), 1);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationTakesTheShortWay) {
    GameObject* go = GameObject::Create("Arrow");
    Transform* t = go->transform();
    t->SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees through 0, so half way is 0; the long way would
    // pass 180.
    TweenLocalRotation(t, {0, 10, 0}, 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    const float y = t->localEulerAngles().y;
    // Rounding can leave the angle on either side of the wrap, as 0.1 or as 359.9.
    EXPECT_TRUE(y < 0.5f || y > 359.5f) << y;
}

struct EaseCase {
    Ease ease;
    float t, expected;
};

TEST(Ease, NamedEasesHitTheirEndsAndKnownMidpoints) {
    // Walks the enumeration by number, so the named eases must stay contiguous from Linear to
    // InOutBounce.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EvaluateEase(Ease(e), 0.f), 0.f, 1e-5f) << e;
        EXPECT_NEAR(EvaluateEase(Ease(e), 1.f), 1.f, 1e-5f) << e;
    }
    // Worked values: InOutQuad at 0.25 is 2 * 0.25² = 0.125, InExpo at 0.5 is 2^-5 = 0.03125, and
    // InOutCubic at 0.75 is 1 - 0.5³ / 2 = 0.9375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << int(c.ease) << " at " << c.t;
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.f) << "back overshoots";
    EXPECT_EQ(EaseFromName("InOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(EaseFromName("Wobble"), std::nullopt);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedOutside) {
    const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
    // With flat tangents the curve is 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-5f);
    EXPECT_FLOAT_EQ(s.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(s.Evaluate(2.f), 1.f);
    AnimationCurve bob;
    // Keys are added out of time order, so the curve must sort them before 0.5 can find the middle
    // key.
    bob.AddKey({1.f, 0.f, 0, 0});
    bob.AddKey({0.f, 0.f, 0, 0});
    bob.AddKey({0.5f, 0.1f, 0, 0});
    EXPECT_FLOAT_EQ(bob.Evaluate(0.5f), 0.1f);
    // The arguments run start time, start value, end time, end value: half way from 2 to 4 is 3.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 2, 2, 4).Evaluate(1.f), 3.f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.f);
}

TEST_F(TweenTest, CurveEaseShapesTheTween) {
    float v = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.f, 1.f)
        .SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}}));
    // The curve already reaches 1 at half the duration, so the value is 10 while the tween still
    // has 0.5 s to run.
    Seconds(0.5f);
    EXPECT_NEAR(v, 10.f, 1e-3f);
}

TEST(TweenWithoutEngine, StartingLogsAndGivesAnInertHandle) {
    EngineOptions o;
    o.logEcho = false;
    Engine engine(o);
    float v = 0;
    // No tween engine exists, so To gives an inert handle; chaining SetLoops on it must do
    // nothing.
    Tween t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f).SetLoops(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tween::KillId("x"), 0);
}

}  // namespace
