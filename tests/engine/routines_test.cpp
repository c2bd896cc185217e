/*
 * Tests when coroutines and delayed calls go on: waits in game time, real time and frames, waits
 * on a condition or the end of the frame, nesting, stopping and Invoke. Host's routines append to
 * marks around their waits, and the tests step the driver and look at which marks are there.
 * StartCoroutine runs a routine up to its first wait at once, and the rest follows in later steps.
 * Routines belong to the component that started them and end when its object is deactivated or
 * destroyed, which LiveCount confirms.
 */
#include "engine_fixture.h"
#include "platform/engine/time.h"

using namespace platform;

namespace {

struct Host : Component {
    std::vector<std::string> marks;
    // The tag is taken by value so that it lives in the coroutine's frame; a reference to the
    // caller's temporary would dangle after the wait.
    Routine GameWait(float s, std::string tag) {
        co_await WaitForSeconds(s);
        marks.push_back(tag);
    }
    Routine RealWait(float s, std::string tag) {
        co_await WaitForSecondsRealtime(s);
        marks.push_back(tag);
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Marked before waiting, so the first mark carries the frame in which the routine was
            // started.
            marks.push_back("f" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    Routine Child() {
        marks.push_back("child-begin");
        co_await WaitForSeconds(0.1f);
        marks.push_back("child-end");
    }
    Routine Parent() {
        marks.push_back("parent-begin");
        // Runs Child as part of this routine; the line below is reached only after Child's last
        // one.
        co_await Child();
        marks.push_back("parent-end");
    }
    // Only a reference to w is kept in the coroutine's frame, so the caller must keep the wait
    // object alive.
    Routine Shared(const WaitForSeconds& w, std::string tag) {
        co_await w;
        marks.push_back(tag);
    }
    bool flag = false;
    Routine Until() {
        // Reads flag through this whenever the condition is tested, so a later change to it is
        // seen.
        co_await WaitUntil([this] { return flag; });
        marks.push_back("until");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        marks.push_back("eof");
    }
};

bool Has(const Host* h, const std::string& m) {
    return std::find(h->marks.begin(), h->marks.end(), m) != h->marks.end();
}

}  // namespace

TEST_F(EngineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->GameWait(0.5f, "game"));
    h->StartCoroutine(h->RealWait(0.5f, "real"));
    // Set after both routines began, so the scale has to act on waits already under way.
    Time::SetTimeScale(0.f);
    driver->StepSeconds(1.f);
    EXPECT_TRUE(Has(h, "real"));
    EXPECT_FALSE(Has(h, "game"));
    Time::SetTimeScale(1.f);
    // The frozen second gave no game time; these 0.55 s cover the 0.5 s wait by themselves.
    driver->StepSeconds(0.55f);
    EXPECT_TRUE(Has(h, "game"));
}

TEST_F(EngineTest, RoutineRunsToItsFirstWaitAtOnceAndResumesNextFrame) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    const int64_t f0 = Time::frameCount();
    h->StartCoroutine(h->Frames(3));
    ASSERT_EQ(h->marks.size(), 1u);
    // The first mark came from StartCoroutine itself, so three steps are enough for the other two
    // and the end of the loop.
    driver->Step(3);
    EXPECT_EQ(h->marks,
              (std::vector<std::string>{"f" + std::to_string(f0), "f" + std::to_string(f0 + 1),
                                        "f" + std::to_string(f0 + 2)}));
}

TEST_F(EngineTest, DeactivationStopsRoutinesAndDisablingTheComponentDoesNot) {
    GameObject* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    h->StartCoroutine(h->GameWait(0.2f, "kept"));
    h->SetEnabled(false);
    driver->StepSeconds(0.3f);
    EXPECT_TRUE(Has(h, "kept"));
    h->SetEnabled(true);
    h->StartCoroutine(h->GameWait(0.2f, "stopped"));
    // Switching the object back on at once doesn't revive the routine: it was dropped, not paused,
    // hence the live count of 0.
    go->SetActive(false);
    go->SetActive(true);
    driver->StepSeconds(0.3f);
    EXPECT_FALSE(Has(h, "stopped"));
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}

TEST_F(EngineTest, NestedRoutineCompletesBeforeTheParentGoesOn) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->Parent());
    // Both begin marks are there before any step, so entering a nested routine costs no frame.
    EXPECT_EQ(h->marks, (std::vector<std::string>{"parent-begin", "child-begin"}));
    driver->StepSeconds(0.2f);
    EXPECT_EQ(h->marks,
              (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}

TEST_F(EngineTest, OneWaitObjectServesManyRoutines) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    // Static, so it outlives the routines that refer to it. The wait object must not keep the
    // progress of one routine, or the second would disturb the first.
    static const WaitForSeconds shared(0.25f);
    h->StartCoroutine(h->Shared(shared, "a"));
    driver->StepSeconds(0.1f);
    h->StartCoroutine(h->Shared(shared, "b"));
    // Now at 0.27 s: a was due at 0.25 s, but b began at 0.1 s and is due at 0.35 s. The next 0.1
    // s reaches 0.37 s.
    driver->StepSeconds(0.17f);
    EXPECT_TRUE(Has(h, "a"));
    EXPECT_FALSE(Has(h, "b"));
    driver->StepSeconds(0.1f);
    EXPECT_TRUE(Has(h, "b"));
}

TEST_F(EngineTest, WaitUntilEndOfFrameStopAndInvoke) {
    auto* h = GameObject::Create("H")->AddComponent<Host>();
    h->StartCoroutine(h->Until());
    RoutineHandle stopped = h->StartCoroutine(h->GameWait(0.1f, "never"));
    h->StopCoroutine(stopped);
    h->StopCoroutine(stopped);  // stale handle: nothing happens
    driver->Step(3);
    EXPECT_FALSE(Has(h, "until"));
    h->flag = true;
    driver->Step();
    EXPECT_TRUE(Has(h, "until"));
    h->StartCoroutine(h->EndOfFrame());
    EXPECT_FALSE(Has(h, "eof"));
    driver->Step();
    EXPECT_TRUE(Has(h, "eof"));
    // Well past the 0.1 s wait, so a missing mark means the routine was stopped and not just still
    // waiting.
    driver->StepSeconds(0.2f);
    EXPECT_FALSE(Has(h, "never"));

    int calls = 0;
    h->Invoke([&] { ++calls; }, 0.3f);
    EXPECT_TRUE(h->IsInvoking());
    driver->StepSeconds(0.35f);
    EXPECT_EQ(calls, 1);
    h->Invoke([&] { ++calls; }, 0.1f);
    // The pending call is dropped, so the count stays at 1 after its 0.1 s have passed.
    h->CancelInvoke();
    driver->StepSeconds(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, DestroyingTheOwnerStopsItsRoutinesAndInvokes) {
    GameObject* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    int calls = 0;
    h->StartCoroutine(h->GameWait(0.1f, "x"));
    h->Invoke([&] { ++calls; }, 0.1f);
    Destroy(go);
    // The object goes at the end of a frame, before the 0.1 s are up. h is not touched after this,
    // since its component is destroyed too.
    driver->StepSeconds(0.3f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine->routines().LiveCount(), 0u);
}
