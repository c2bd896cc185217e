/*
 * Drives a machine with an idle and a run state and compares the log of action callbacks with the
 * expected order of enter, update, exit and destroy passes. The fixture wires idle to run and
 * back, and each test attaches recording actions before starting the machine. Refused operations
 * are checked through the engine log, as they report there and leave the machine unchanged.
 */
#include "core/fsm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace {

using namespace Korvex::Core::Runtime::FSM;

std::vector<std::string> g_log;

class Recording : public FSMAction {
  public:
    // Constructing an action with its owner is enough to attach it to that state, so the tests
    // don't keep the pointer or call AddAction.
    Recording(FSMState* owner, std::string name, int sendOnEnter = 0)
        : FSMAction(owner), name_(std::move(name)), sendOnEnter_(sendOnEnter) {}
    void OnEnter() override {
        g_log.push_back(name_ + ".enter");
        // The exchange zeroes the field before the event goes out, so entering this state again
        // would not send it a second time.
        if (sendOnEnter_) GetOwner()->SendEvent(std::exchange(sendOnEnter_, 0));
    }
    void OnExit() override { g_log.push_back(name_ + ".exit"); }
    void OnUpdate(float) override { g_log.push_back(name_ + ".update"); }
    void OnFixUpdate(float) override { g_log.push_back(name_ + ".fix"); }
    void OnDestroy() override { g_log.push_back(name_ + ".destroy"); }

  private:
    std::string name_;
    int sendOnEnter_;
};

// State ids start at 1 because 0 is what the machine reports when it has no current or previous
// state.
enum { kIdle = 1, kRun = 2, kGo = 10, kStop = 11 };

class FSMTest : public ::testing::Test {
  protected:
    FSMTest() {
        g_log.clear();
        platform::Log::SetEcho(false);
        platform::Log::Clear();
        idle = fsm.AddState(kIdle);
        run = fsm.AddState(kRun);
        idle->AddTransition(kGo, run);
        run->AddTransition(kStop, idle);
    }
    FSM fsm{"Enemy"};
    FSMState* idle;
    FSMState* run;
};

TEST_F(FSMTest, TransitionsRunExitThenEnterPasses) {
    new Recording(idle, "I");
    new Recording(run, "R");
    EXPECT_EQ(fsm.GetCurrentState(), 0);
    EXPECT_EQ(fsm.GetPreviousState(), 0);
    fsm.Start(kIdle);
    fsm.Update(0.1f);
    fsm.FixUpdate(0.02f);
    fsm.SendEvent(kGo);
    fsm.Destroy();
    // Destroy reaches the current state's action only, so there is no "I.destroy".
    EXPECT_EQ(g_log, (std::vector<std::string>{"I.enter", "I.update", "I.fix", "I.exit", "R.enter",
                                               "R.destroy"}));
    EXPECT_EQ(fsm.GetCurrentState(), kRun);
    EXPECT_EQ(fsm.GetPreviousState(), kIdle);
    EXPECT_EQ(fsm.ResolveTransition(kStop), idle);
    EXPECT_EQ(fsm.ResolveTransition(kGo), nullptr);
}

TEST_F(FSMTest, StateChangeDuringAPassEndsIt) {
    new Recording(idle, "I1", kGo);
    new Recording(idle, "I2");
    new Recording(run, "R");
    fsm.Start(kIdle);
    // I1 sends kGo from inside the enter pass and the change happens at once: both idle actions
    // exit, even I2 which was never entered, then R enters. Back in the interrupted pass, I2 is
    // not entered any more.
    EXPECT_EQ(g_log, (std::vector<std::string>{"I1.enter", "I1.exit", "I2.exit", "R.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), kRun);
}

TEST_F(FSMTest, RefusalsAreLoggedAndChangeNothing) {
    EXPECT_EQ(fsm.AddState(kIdle), nullptr);
    EXPECT_TRUE(platform::Log::Contains("The FSM already contains: 1"));
    idle->AddTransition(kGo, idle);
    // The first transition wins: kGo still leads to run.
    EXPECT_EQ(idle->GetTransition(kGo), run);
    EXPECT_TRUE(platform::Log::Contains("state 1 already contains transition for 10"));
    fsm.SendEvent(kGo);  // not started: no current state
    EXPECT_TRUE(platform::Log::Contains("The current state has no transition for event 10"));
    fsm.Start(99);
    EXPECT_TRUE(platform::Log::Contains("The FSM doesn't contain: 99"));
    EXPECT_EQ(fsm.GetCurrentState(), 0);
}

TEST_F(FSMTest, ActionsAddedTwiceOrToAnotherStateAreAppendedWithAWarning) {
    auto* a = new Recording(idle, "A");
    // The constructor already attached it, so idle now lists the same action twice.
    idle->AddAction(a);
    run->AddAction(a);
    EXPECT_EQ(idle->GetActions().size(), 2u);
    ASSERT_EQ(run->GetActions().size(), 1u);
    EXPECT_EQ(platform::Log::CountContaining("This state already contains "), 1u);
    EXPECT_EQ(platform::Log::CountContaining("This state doesn't own "), 1u);
    fsm.Start(kRun);
    // Run's list holds the action once, so it is entered once, although its owner is idle.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.enter"}));
}

}  // namespace
