/*
 * Checks how a process manager starts, updates, chains, pauses and drops processes. Recorder
 * processes write each hook call to a shared log, and the tests compare that log with the exact
 * expected order. Changes of state such as a termination take effect during UpdateProcesses, so a
 * test calls it by hand to move things on. The last test lets the engine drive two managers
 * through components instead.
 */
#include "core/process_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/process_rythmer.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace {

using namespace Korvex::Core::Runtime::Process;

// The fixture clears this before each of its tests; some tests clear it again to drop start-up
// entries.
std::vector<std::string> g_log;

// Logs its hooks; terminates itself on the update given (0: never).
class Recorder : public Process {
  public:
    Recorder(std::string name, int terminateOnUpdate = 0)
        : name_(std::move(name)), terminateOn_(terminateOnUpdate) {}
    void Update(float) override {
        g_log.push_back(name_ + ".Update");
        // The count rises before the comparison, so a value of 1 ends the process on its first
        // update.
        if (++updates_ == terminateOn_) Terminate();
    }
    void Pause(bool p) override { g_log.push_back(name_ + (p ? ".Pause" : ".Resume")); }
    void OnBegin() override { g_log.push_back(name_ + ".OnBegin"); }
    void OnTerminate() override {
        g_log.push_back(name_ + ".OnTerminate");
        // Starting again from inside the terminate hook is how a test brings an ending process
        // back to life.
        if (revive) Start();
    }
    bool revive = false;

  private:
    std::string name_;
    int terminateOn_;
    int updates_ = 0;
};

class ProcessManagerTest : public ::testing::Test {
  protected:
    ProcessManagerTest() { g_log.clear(); }
    std::shared_ptr<Recorder> Make(std::string name, int terminateOn = 0) {
        return std::make_shared<Recorder>(std::move(name), terminateOn);
    }
    ProcessManager manager;
};

TEST_F(ProcessManagerTest, ChainedProcessStartsInTheTickItsPredecessorEnds) {
    auto a = Make("A", 2);
    auto b = Make("B");
    a->Attach(b);
    a->TerminateCallback.Add([] { g_log.push_back("A.callback"); });
    manager.LaunchProcess(a);
    EXPECT_EQ(a->State(), ProcessState::STARTED);
    // Uses up the first of A's two updates, so that A ends in the next one.
    manager.UpdateProcesses(0.1f);
    g_log.clear();

    // A's hook runs before its callback, and only then does B begin. B is not updated yet; its
    // first update comes in the following pass.
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"A.Update", "A.OnTerminate", "A.callback", "B.OnBegin"}));
    ASSERT_EQ(manager.Processes().size(), 1u);
    EXPECT_EQ(manager.Processes()[0], b);

    g_log.clear();
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"B.Update"}));
}

TEST_F(ProcessManagerTest, CancelledProcessIsDroppedSilently) {
    platform::Log::SetEcho(false);
    platform::Log::Clear();
    auto a = Make("A");
    // Attached only to show that cancelling does not start the next process in the chain.
    a->Attach(Make("B"));
    bool called = false;
    a->TerminateCallback.Add([&] { called = true; });
    manager.LaunchProcess(a);
    a->Cancel();
    // Over these two updates A is still updated once before it is dropped, but neither its
    // terminate hook nor its callback runs.
    manager.UpdateProcesses(0.1f);
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.OnBegin", "A.Update"}));
    EXPECT_FALSE(called);
    EXPECT_TRUE(manager.Processes().empty());
    EXPECT_TRUE(platform::Log::Contains("count down Cancel"));
}

TEST_F(ProcessManagerTest, PauseSkipsProcessesThatAreEnding) {
    auto running = Make("R");
    auto ending = Make("E");
    manager.LaunchProcess(running);
    manager.LaunchProcess(ending);
    ending->Terminate();  // not yet removed: that happens in the next update
    g_log.clear();
    // E is still held by the manager at this point, so it has to be skipped because of its state.
    manager.PauseProcesses(true);
    manager.PauseProcesses(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"R.Pause", "R.Resume"}));
}

TEST_F(ProcessManagerTest, RevivedInOnTerminateKeepsRunningAndStillLaunchesItsChain) {
    auto a = Make("A", 1);
    a->revive = true;
    a->Attach(Make("B"));
    manager.LaunchProcess(a);
    // A ends on this first update and restarts itself in the hook, so it stays in the list. Its
    // chain is launched all the same, which makes two processes.
    manager.UpdateProcesses(0.1f);
    EXPECT_EQ(a->State(), ProcessState::STARTED);
    EXPECT_EQ(manager.Processes().size(), 2u);
    g_log.clear();
    manager.UpdateProcesses(0.1f);
    // A has now counted two updates and its limit was 1, so it does not end again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "B.Update"}));
}

TEST_F(ProcessManagerTest, ProcessLaunchedDuringAnUpdateIsUpdatedInTheSamePass) {
    class Launcher : public Recorder {
      public:
        Launcher(ProcessManager& m, std::shared_ptr<Process> next)
            : Recorder("L"), m_(m), next_(std::move(next)) {}
        void Update(float dt) override {
            Recorder::Update(dt);
            // The exchange empties next_ as it hands the process over, so the launch happens only
            // once.
            if (next_) m_.LaunchProcess(std::exchange(next_, nullptr));
        }

      private:
        ProcessManager& m_;
        std::shared_ptr<Process> next_;
    };
    manager.LaunchProcess(std::make_shared<Launcher>(manager, Make("N")));
    g_log.clear();
    manager.UpdateProcesses(0.1f);
    // N joins the list while the pass is running and is reached before it ends, unlike a chained
    // process, which waits for the next pass.
    EXPECT_EQ(g_log, (std::vector<std::string>{"L.Update", "N.OnBegin", "N.Update"}));
}

TEST_F(ProcessManagerTest, NullLaunchIsRefusedWithAnError) {
    platform::Log::SetEcho(false);
    platform::Log::Clear();
    // The refused launch must leave nothing behind for the update that follows.
    manager.LaunchProcess(nullptr);
    manager.UpdateProcesses(0.1f);
    EXPECT_TRUE(manager.Processes().empty());
    EXPECT_TRUE(platform::Log::Contains("null process"));
}

TEST(ProcessRythmerTest, TicksItsManagerOnEngineTimeOnlyWhenAsked) {
    platform::EngineOptions options;
    options.logEcho = false;
    platform::Engine engine(options);
    auto* go = platform::GameObject::Create("Rythm");
    auto* own = go->AddComponent<ProcessRythmer>();
    auto* external = go->AddComponent<ProcessRythmer>();
    // With this off, engine steps do not reach its manager, so B starts but is never updated.
    external->useEngineTime = false;
    auto a = std::make_shared<Recorder>("A");
    auto b = std::make_shared<Recorder>("B");
    own->ProcessManager().LaunchProcess(a);
    external->ProcessManager().LaunchProcess(b);
    // Drops the two OnBegin entries, leaving just the effects of the engine steps.
    g_log.clear();
    engine.Step();
    engine.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.Update", "A.Update"}));
}

}  // namespace
