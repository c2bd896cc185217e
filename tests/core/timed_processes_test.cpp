/*
 * Drives the timed processes through a ProcessManager with fixed time steps and checks the values
 * they produce at chosen moments. Count-downs report through a callback, while interpolations,
 * moves and fades write to a vector, a transform or a colour target. The tests follow each process
 * from launch to the point where the manager drops it, including delays, pauses, zero durations
 * and targets that vanish partway. Elapsed time comes from the step passed to UpdateProcesses,
 * except for time spent paused, which is read from the replaceable DateTime clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/count_down_process.h"
#include "core/date_time.h"
#include "core/fade_in_process.h"
#include "core/fade_out_process.h"
#include "core/linear_interpolate_process.h"
#include "core/process_manager.h"
#include "core/sprite_fade_process.h"
#include "core/tranform_interpolate_process.h"
#include "core/transform_interpolate_process.h"
#include "core/transform_move_x_process.h"
#include "core/transform_scale_process.h"
#include "core/vector3_interpolate_process.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using namespace Korvex::Core::Runtime::Process;
using Korvex::Core::Runtime::Utils::DateTime;

// An in-memory colour target. Clearing exists makes it look destroyed to a running fade while the
// object itself stays valid for the test to inspect.
class FakeGraphic : public IColorTarget {
  public:
    bool Exists() const override { return exists; }
    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
    bool exists = true;
    glm::vec4 color{0.2f, 0.4f, 0.6f, 1.f};
};

// Holds the engine that the tests' game objects need. manager is declared after engine_, so it is
// destroyed first.
class ProcessKindsTest : public ::testing::Test {
  protected:
    ProcessKindsTest() : engine_(Quiet()) {}
    // The pause test installs a clock that refers to a local variable, so it must be removed
    // before anything reads the time after that test.
    ~ProcessKindsTest() override { DateTime::SetNowSource({}); }
    static platform::EngineOptions Quiet() {
        platform::EngineOptions o;
        o.logEcho = false;
        return o;
    }
    // The default step of 0.25 is exact in binary, so four steps make exactly one second and
    // results can be compared with EXPECT_EQ.
    void Tick(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) manager.UpdateProcesses(dt);
    }
    platform::Engine engine_;
    ProcessManager manager;
};

TEST_F(ProcessKindsTest, CountDownReportsEachSecondAndEndsOnTheLast) {
    auto cd = std::make_shared<CountDownProcess>(3, 0);
    std::vector<int> reports;
    cd->TimeUpdateCallback.Add([&](int v) { reports.push_back(v); });
    manager.LaunchProcess(cd);
    // The starting value is reported at launch, before any update.
    EXPECT_EQ(reports, (std::vector<int>{3}));
    Tick(3);
    EXPECT_EQ(reports, (std::vector<int>{3}));
    Tick(1);
    EXPECT_EQ(reports, (std::vector<int>{3, 2}));
    Tick(8);
    EXPECT_EQ(reports, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(manager.Processes().empty());
    EXPECT_EQ(cd->Current(), 0);
}

TEST_F(ProcessKindsTest, CountDownCatchesUpTheWholeSecondsSpentPaused) {
    // Today's offsets from 2015 are ~3.8e8 s, where a float resolves only to 32 s.
    const DateTime second = DateTime::FromCivil(2026, 12, 23, 4, 0, 0);
    DateTime now = second;
    DateTime::SetNowSource([&] { return now; });
    // A pause takes off its length in whole seconds, however many clock seconds it crosses: 3400
    // ms takes 3 from 8 and leaves 5. A pause longer than the count stops at 0, and a negative one
    // takes off nothing.
    struct Case {
        int pausedAtMs;  // into the wall clock's second
        int pausedMs, expected;
        bool ended;
    };
    const Case cases[] = {
        {300, 3400, 5, false},  {300, 10600, 0, true}, {300, 600, 8, false},
        {300, 900, 8, false},   // 0.3 to 1.2: crosses a second, yet shorter than one
        {950, 1100, 7, false},  // 0.95 to 2.05: crosses two, yet one second long
        {999, 2, 8, false},     {0, 1000, 7, false},   {0, 999, 8, false},
        {500, -4000, 8, false},  // the clock was set back while paused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pausedAtMs << " + " << c.pausedMs << " ms");
        now = second.AddMilliseconds(c.pausedAtMs);
        ProcessManager m;
        auto cd = std::make_shared<CountDownProcess>(8, 0);
        std::vector<int> reports;
        cd->TimeUpdateCallback.Add([&](int v) { reports.push_back(v); });
        m.LaunchProcess(cd);
        m.PauseProcesses(true);
        now = now.AddMilliseconds(c.pausedMs);
        m.PauseProcesses(false);
        EXPECT_EQ(cd->Current(), c.expected);
        // Checked before any update, so a count that runs out during the pause must already have
        // ended on resume.
        EXPECT_EQ(cd->State() == ProcessState::TERMINATED, c.ended);
        for (int i = 0; i < 8; ++i) m.UpdateProcesses(0.25f);  // the last Update counts nothing
        if (c.ended) {
            EXPECT_TRUE(m.Processes().empty());
            // The catch-up itself is not reported: the callback saw the 8 from launch and neither
            // the skipped values nor the final 0.
            EXPECT_EQ(reports, (std::vector<int>{8}));
        }
        // A second resume without a pause changes nothing.
        const int before = cd->Current();
        cd->Pause(false);
        EXPECT_EQ(cd->Current(), before);
    }
}

TEST_F(ProcessKindsTest, DelayedVectorReachesItsEndAfterDelayPlusDuration) {
    auto v = std::make_shared<Vector3InterpolateProcess>();
    int completed = 0;
    v->SetInfo({0, 0, 0}, {4, 8, 0}, 1.f, 0.5f, {}, [&] { ++completed; });
    manager.LaunchProcess(v);
    Tick(2);  // 0.5 s: the delay, nothing applied
    EXPECT_EQ(v->CurrentVector(), glm::vec3(0.f));
    Tick(2);
    EXPECT_EQ(v->CurrentVector(), glm::vec3(2, 4, 0));
    Tick(1);
    EXPECT_EQ(completed, 0);
    Tick(1);  // 1.5 s
    EXPECT_EQ(v->CurrentVector(), glm::vec3(4, 8, 0));
    EXPECT_EQ(completed, 1);
    // Further updates must not call the completion callback again.
    Tick(4);
    EXPECT_EQ(completed, 1);
}

TEST_F(ProcessKindsTest, EaseCurveShapesProgressAndSetInfoDropsTheChain) {
    auto v = std::make_shared<Vector3InterpolateProcess>();
    // Attached before SetInfo, which has to clear it.
    v->Attach(std::make_shared<CountDownProcess>(1, 0));
    v->SetInfo({0, 0, 0}, {10, 0, 0}, 1.f, 0.f, [](float p) { return p * p; }, {});
    EXPECT_TRUE(v->Attached().empty());
    manager.LaunchProcess(v);
    Tick(2);
    // Half the duration gives progress 0.5, the curve turns that into 0.25, and 0.25 of 10 is 2.5.
    EXPECT_FLOAT_EQ(v->CurrentVector().x, 2.5f);
}

// The speed's sign is used as given. Over 4 seconds the process with speed 2 passes 1 and ends
// exactly on it, while the one with speed -2 drops to about -8 and keeps running.
TEST_F(ProcessKindsTest, LinearInterpolationArrivesOrRunsForeverWithTheWrongSign) {
    auto toward = std::make_shared<LinearInterpolateProcess>(0.f, 1.f, 2.f, 0.01f);
    auto away = std::make_shared<LinearInterpolateProcess>(0.f, 1.f, -2.f, 0.01f);
    float last = -1;
    toward->TimeUpdateCallback.Add([&](float v) { last = v; });
    manager.LaunchProcess(toward);
    manager.LaunchProcess(away);
    Tick(40, 0.1f);
    EXPECT_EQ(toward->State(), ProcessState::TERMINATED);
    EXPECT_EQ(last, 1.f);
    EXPECT_EQ(away->State(), ProcessState::STARTED);
    EXPECT_LT(away->Current(), -7.f);
}

TEST_F(ProcessKindsTest, MoveXKeepsYAndZAndTurnsSpeedTowardTheEnd) {
    auto* go = platform::GameObject::Create("Mover");
    go->transform()->SetPosition({3, 2, 1});
    auto p = std::make_shared<TransformMoveXProcess>(go->transform(), 0.f, 1.f, 4.f);
    // Replaces the start and end given to the constructor. The speed of 4 is positive but the end
    // lies lower, so the first step goes from 2 to 1; the object's own x of 3 is not used.
    p->SetInfo(2.f, -2.f);
    manager.LaunchProcess(p);
    Tick(1);
    EXPECT_EQ(go->transform()->position(), glm::vec3(1, 2, 1));
    Tick(10);
    EXPECT_EQ(p->State(), ProcessState::TERMINATED);
    EXPECT_EQ(go->transform()->position(), glm::vec3(-2, 2, 1));
}

TEST_F(ProcessKindsTest, FadesDriveAlphaAndKeepTheColour) {
    auto g = std::make_shared<FakeGraphic>();
    g->color.w = 0.8f;
    struct Case {
        std::shared_ptr<Process> fade;
        float halfway, end;
    };
    // FadeInProcess lowers alpha from 1 to 0 and FadeOutProcess raises it from 0 to 1 unless told
    // otherwise. Passing true starts from the graphic's current alpha, so 0.8 is 0.4 halfway;
    // passing 0.5f sets the end instead, so halfway is 0.75.
    const Case cases[] = {
        {std::make_shared<FadeInProcess>(1.f, g), 0.5f, 0.f},
        {std::make_shared<FadeInProcess>(1.f, g, true), 0.4f, 0.f},
        {std::make_shared<FadeInProcess>(1.f, g, 0.5f), 0.75f, 0.5f},
        {std::make_shared<FadeOutProcess>(1.f, g), 0.5f, 1.f},
        {std::make_shared<FadeOutProcess>(1.f, g, 0.2f, 0.6f), 0.4f, 0.6f},
        {std::make_shared<FadeOutProcess>(0.f, g, 0.2f, 0.6f), 0.6f, 0.6f},  // done at once
    };
    for (const Case& c : cases) {
        ProcessManager m;
        m.LaunchProcess(c.fade);
        m.UpdateProcesses(0.5f);
        EXPECT_FLOAT_EQ(g->color.w, c.halfway);
        m.UpdateProcesses(0.5f);
        EXPECT_FLOAT_EQ(g->color.w, c.end);
        EXPECT_EQ(glm::vec3(g->color), glm::vec3(0.2f, 0.4f, 0.6f));
        // Restores the alpha that the case starting from the current value depends on.
        g->color.w = 0.8f;
    }
}

TEST_F(ProcessKindsTest, FadeDrivesAComponentColourThroughItsWeakReference) {
    struct Tint : platform::Component {
        glm::vec4 color{1.f, 0.5f, 0.f, 1.f};
    };
    auto* go = platform::GameObject::Create("Tinted");
    auto* tint = go->AddComponent<Tint>();
    auto fade = std::make_shared<FadeOutProcess>(1.f, MakeColorTarget(tint), 1.f, 0.f);
    manager.LaunchProcess(fade);
    Tick(2);
    EXPECT_EQ(tint->color, glm::vec4(1.f, 0.5f, 0.f, 0.5f));
    // Destroyed halfway through a one-second fade, so the next tick can empty the manager only by
    // noticing that the target is gone.
    platform::DestroyImmediate(go);
    Tick(1);
    EXPECT_TRUE(manager.Processes().empty());
}

TEST_F(ProcessKindsTest, TargetDestroyedMidwayCancelsTheProcess) {
    auto g = std::make_shared<FakeGraphic>();
    auto fade = std::make_shared<FadeInProcess>(1.f, g);
    auto sprite = std::make_shared<SpriteFadeProcess>();
    bool spriteDone = false;
    sprite->SetInfo(g, 0.f, 1.f, 0.f, [&] { spriteDone = true; });
    auto* go = platform::GameObject::Create("Scaled");
    auto scale = std::make_shared<TransformScaleProcess>();
    scale->SetInfo(go->transform(), {1, 1, 1}, {2, 2, 2}, 1.f, 0.f, {}, {});
    auto move = std::make_shared<TransformInterpolateProcess>();
    move->SetInfo(go->transform(), {0, 0, 0}, {1, 0, 0}, 1.f, true, 0.f, {}, {});
    for (auto p : std::vector<std::shared_ptr<Process>>{fade, sprite, scale, move})
        manager.LaunchProcess(p);
    Tick(1);
    g->exists = false;
    platform::DestroyImmediate(go);
    Tick(1);
    EXPECT_TRUE(manager.Processes().empty());
    // Cancelling is not completing, so the callback must stay silent.
    EXPECT_FALSE(spriteDone);
}

TEST_F(ProcessKindsTest, SpriteFadePaintsOpaqueWhiteWithTheFadedAlpha) {
    auto g = std::make_shared<FakeGraphic>();
    auto sprite = std::make_shared<SpriteFadeProcess>();
    int done = 0;
    sprite->SetInfo(g, 0.f, 1.f, 0.25f, [&] { ++done; });
    manager.LaunchProcess(sprite);
    Tick(1);
    EXPECT_EQ(g->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.f));  // still delaying
    Tick(2);
    // The sprite fade replaces the colour with white as soon as it applies a value, unlike the
    // fades that keep red, green and blue.
    EXPECT_EQ(g->color, glm::vec4(1, 1, 1, 0.5f));
    Tick(2);
    EXPECT_EQ(g->color, glm::vec4(1, 1, 1, 0.f));
    EXPECT_EQ(done, 1);
}

TEST_F(ProcessKindsTest, SpeedBasedMoveClampsAndSurvivesAZeroLengthJourney) {
    auto* go = platform::GameObject::Create("Walker");
    // A different class from TransformInterpolateProcess, despite the near-identical name. The
    // last argument is a speed: 3 units at 2 per second take 1.5 seconds, or six ticks.
    auto walk = std::make_shared<TranformInterpolateProcess>();
    walk->SetInfo(go->transform(), {0, 0, 0}, {0, 0, 3}, 2.f);
    auto stay = std::make_shared<TranformInterpolateProcess>();
    auto* other = platform::GameObject::Create("Still");
    // Distance and speed are both 0, so dividing one by the other would give NaN. The position
    // check would catch that, since NaN never compares equal.
    stay->SetInfo(other->transform(), {1, 1, 1}, {1, 1, 1}, 0.f);
    manager.LaunchProcess(walk);
    manager.LaunchProcess(stay);
    Tick(2);
    EXPECT_EQ(go->transform()->position(), glm::vec3(0, 0, 1));
    EXPECT_EQ(other->transform()->position(), glm::vec3(1, 1, 1));
    EXPECT_EQ(stay->State(), ProcessState::TERMINATED);
    Tick(4);
    EXPECT_EQ(go->transform()->position(), glm::vec3(0, 0, 3));
    EXPECT_EQ(walk->State(), ProcessState::TERMINATED);
}

}  // namespace
