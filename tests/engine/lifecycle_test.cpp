/*
 * Pins down the order in which the engine calls component callbacks, from Awake through OnDestroy
 * and Quit. Recorder components write "id.Callback" entries into the fixture's journal j, and the
 * tests compare the joined text after moving the engine on with driver. Awake, OnEnable and
 * OnDisable can come straight out of AddComponent, SetActive or SetEnabled, while Start and the
 * update calls appear only after a step. Several tests clear the journal between steps so that
 * only one phase is compared.
 */
#include "engine_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_manager.h"

using namespace platform;

TEST_F(EngineTest, AddComponentOutsideABuildAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>(&j, "a");
    // Update and LateUpdate are journaled only on request; tests that leave this unset expect no
    // such entries even after several steps.
    r->logUpdates = true;
    EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable");
    driver->Step();
    EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable a.Start a.Update a.LateUpdate");
}

TEST_F(EngineTest, ABuildRunsAwakeInExecutionOrderAfterEverythingExists) {
    SceneManager::Register(0, "Boot", [&] {
        // Created in the reverse of the expected order, so the result can't come from creation
        // order: -5000 goes first, then -4999, then the recorder with no order given.
        GameObject::Create("late")->AddComponent<Recorder>(&j, "default");
        GameObject::Create("remote")->AddComponent<Recorder>(&j, "remote", -4999);
        GameObject::Create("analytics")->AddComponent<Recorder>(&j, "analytics", -5000);
        EXPECT_TRUE(j.lines.empty()) << "nothing awakes while the scene is being built";
    });
    SceneManager::LoadScene(0);
    // After this step the scene's objects are awake and enabled but not started; Start belongs to
    // the second step.
    driver->Step();
    EXPECT_EQ(j.Joined(),
              "analytics.Awake analytics.OnEnable remote.Awake remote.OnEnable default.Awake "
              "default.OnEnable");
    j.lines.clear();
    driver->Step();
    EXPECT_EQ(j.Joined(), "analytics.Start remote.Start default.Start");
}

TEST_F(EngineTest, UpdateRunsInExecutionOrderThenCreationOrder) {
    auto add = [&](const char* id, int order) {
        auto* r = GameObject::Create(id)->AddComponent<Recorder>(&j, id, order);
        r->logUpdates = true;
    };
    // b and c share order 10, so the tie is settled by creation: b before c. a is created between
    // them but runs first with -10.
    add("b", 10);
    add("a", -10);
    add("c", 10);
    driver->Step();
    // The first step also journals Awake, OnEnable and Start. Clearing leaves one plain frame, in
    // which the Update calls all come before the first LateUpdate.
    j.lines.clear();
    driver->Step();
    EXPECT_EQ(j.Joined(), "a.Update b.Update c.Update a.LateUpdate b.LateUpdate c.LateUpdate");
}

TEST_F(EngineTest, ObjectCreatedInactiveAwakesOnFirstActivationAndDisableEnableCycle) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child is active itself but sits under an inactive parent, which is enough to hold back
    // its Awake.
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>(&j, "c");
    EXPECT_TRUE(j.lines.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j.Joined(), "c.Awake c.OnEnable");
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(j.Joined(), "c.Awake c.OnEnable c.OnDisable c.OnEnable") << "Awake runs once";
    // Start has waited through the off and on cycle, since no frame ran in between.
    driver->Step();
    EXPECT_EQ(j.lines.back(), "c.Start");
}

TEST_F(EngineTest, DisabledComponentStartsOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("A");
    // The object is switched off first so that the component can be disabled before it awakes; on
    // an active object AddComponent would call OnEnable at once.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&j, "a");
    r->SetEnabled(false);
    go->SetActive(true);
    driver->Step(2);
    EXPECT_EQ(j.Joined(), "a.Awake") << "awake with its object, but neither enabled nor started";
    r->SetEnabled(true);
    driver->Step();
    EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable a.Start");
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadNull) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>(&j, "a");
    GameObject* child = GameObject::Create("Child", go->transform());
    child->AddComponent<Recorder>(&j, "child");
    // After the second step only these handles are consulted, because the raw pointers no longer
    // lead to live objects.
    Ref<GameObject> ref(go), childRef(child);
    driver->Step();
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    driver->Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(j.lines.back(), "child.OnDestroy");
    // Teardown goes phase by phase, not object by object: both OnDisable calls, parent first, then
    // both OnDestroy calls, parent first.
    EXPECT_NE(j.Joined().find("a.OnDisable child.OnDisable a.OnDestroy child.OnDestroy"),
              std::string::npos);
    // A lookup through a dead handle gives null and is expected to leave a message in the log.
    EXPECT_EQ(GetComponentOf<Recorder>(ref), nullptr);
    EXPECT_TRUE(driver->LogContains("destroyed object"));
}

TEST_F(EngineTest, DestroyImmediateAndDelayedDestroy) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Ref<GameObject> ra(a), rb(b);
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    Destroy(b, 0.5f);
    // 0.4 s falls short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s and past it.
    driver->StepSeconds(0.4f);
    EXPECT_TRUE(rb);
    driver->StepSeconds(0.2f);
    EXPECT_FALSE(rb);
}

TEST_F(EngineTest, PauseAndQuitReachEveryLiveComponent) {
    GameObject::Create("A")->AddComponent<Recorder>(&j, "a");
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Recorder>(&j, "off");
    // Its component has been awake, yet an inactive object gets neither the pause nor the resume.
    off->SetActive(false);
    driver->Step();
    j.lines.clear();
    driver->SendPause(true);
    driver->SendPause(true);  // no change, no second call
    driver->SendPause(false);
    EXPECT_EQ(j.Joined(), "a.Pause a.Resume");
    j.lines.clear();
    engine->Shutdown();
    // Only the first entry is checked, as shutting down may journal teardown calls after Quit.
    EXPECT_EQ(j.lines.front(), "a.Quit");
}

TEST_F(EngineTest, ComponentsAddedDuringUpdateStartNextFrame) {
    // Adds a Recorder from inside its own Update. The done flag keeps this to the first frame;
    // without it each frame would add another.
    struct Spawner : Component {
        Journal* j = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            auto* r = gameObject()->AddComponent<Recorder>(j, "spawned");
            r->logUpdates = true;
        }
    };

    // The journal pointer is set after AddComponent returns, which is early enough because only
    // Update reads it.
    GameObject::Create("S")->AddComponent<Spawner>()->j = &j;
    driver->Step();
    EXPECT_EQ(j.Joined(), "spawned.Awake spawned.OnEnable")
        << "no Start or LateUpdate in its first frame";
    driver->Step();
    EXPECT_EQ(j.Joined(),
              "spawned.Awake spawned.OnEnable spawned.Start spawned.Update spawned.LateUpdate");
}
