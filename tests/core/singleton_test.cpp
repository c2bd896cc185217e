/*
 * Tests how two kinds of singleton component behave when scenes are loaded, reloaded or hold more
 * than one copy. Each scene test registers a lambda that builds the scene's objects, loads the
 * scene, steps the engine and then checks which copy Instance returns. Two of the component types
 * count their Init calls in static fields, so a copy that was dropped before initialising can be
 * told from one that ran Init. A further test checks that a lookup alone creates nothing, even
 * with a matching prefab registered.
 */
#include "core/singleton.h"

#include <gtest/gtest.h>

#include "core/serialized_singleton.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

namespace {

using Korvex::Core::Runtime::Singleton::SerializedSingleton;
using Korvex::Core::Runtime::Singleton::Singleton;
using Korvex::Core::Runtime::Singleton::SingletonAttribute;

// Passes true as the attribute's second argument, and its object ends up in the persistent scene
// instead of the scene that created it.
class PersistentManager : public SerializedSingleton<PersistentManager> {
  public:
    static constexpr SingletonAttribute kSingleton{"PersistentManager", true};
    static inline int inits = 0;

  protected:
    void Init() override { ++inits; }
};

// Declares no kSingleton, so it covers a singleton without the attribute. The static count spans
// all copies, while initsOfThis tells how often one given copy was initialised.
class SceneController : public Singleton<SceneController> {
  public:
    static inline int inits = 0;
    int initsOfThis = 0;

  protected:
    void Init() override {
        ++inits;
        ++initsOfThis;
    }
};

class NeverPlaced : public Singleton<NeverPlaced> {
  public:
    static constexpr SingletonAttribute kSingleton{"NeverPlaced"};

  protected:
    void Init() override {}
};

static_assert(Korvex::Core::Runtime::Singleton::HasSingletonAttribute<PersistentManager>);
static_assert(!Korvex::Core::Runtime::Singleton::HasSingletonAttribute<SceneController>);

class SingletonTest : public ::testing::Test {
  protected:
    static platform::EngineOptions Quiet() {
        platform::EngineOptions options;
        options.logEcho = false;
        return options;
    }
    // The counters and the scene registry are static and outlive a test, so each test starts by
    // resetting them. engine_ is built before this body runs.
    SingletonTest() : engine_(Quiet()) {
        platform::SceneManager::ClearRegistry();
        platform::Log::Clear();
        PersistentManager::inits = 0;
        SceneController::inits = 0;
    }
    ~SingletonTest() override { platform::SceneManager::ClearRegistry(); }

    platform::Engine engine_;
};

TEST_F(SingletonTest, PersistentCopyOfAReloadedSceneRemovesItselfWithoutInit) {
    platform::SceneManager::Register(0, "Loading", [] {
        platform::GameObject::Create("Managers")->AddComponent<PersistentManager>();
    });
    platform::SceneManager::LoadScene(0);
    engine_.Step();
    PersistentManager* first = PersistentManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PersistentManager::inits, 1);
    EXPECT_EQ(first->gameObject()->sceneHandle(), 1);  // the persistent scene

    // Builds a second PersistentManager while the first is still alive in the persistent scene.
    // The duplicate has to go without raising the count above 1.
    platform::SceneManager::LoadScene(0);
    engine_.Step();
    engine_.Step();
    EXPECT_EQ(PersistentManager::Instance(), first);
    EXPECT_EQ(PersistentManager::inits, 1);
    EXPECT_EQ(platform::FindObjectsOfType<PersistentManager>().size(), 1u);
}

TEST_F(SingletonTest, SceneSingletonFollowsItsScene) {
    platform::SceneManager::Register(1, "Gameplay", [] {
        platform::GameObject::Create("Controller")->AddComponent<SceneController>();
    });
    platform::SceneManager::LoadScene(1);
    engine_.Step();
    SceneController* first = SceneController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->initsOfThis, 1);

    // Entering the scene again destroys the old copy, so the new one registers itself.
    platform::SceneManager::LoadScene(1);
    engine_.Step();
    SceneController* second = SceneController::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->initsOfThis, 1);
    // One Init for the first copy plus one for its replacement.
    EXPECT_EQ(SceneController::inits, 2);
}

TEST_F(SingletonTest, TwoCopiesInOneSceneLeaveOneInitialisedSurvivor) {
    platform::SceneManager::Register(1, "Gameplay", [] {
        platform::GameObject::Create("A")->AddComponent<SceneController>();
        platform::GameObject::Create("B")->AddComponent<SceneController>();
    });
    platform::SceneManager::LoadScene(1);
    engine_.Step();
    engine_.Step();
    auto live = platform::FindObjectsOfType<SceneController>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(SceneController::Instance(), live[0]);
    EXPECT_EQ(live[0]->initsOfThis, 1);
    // Only the static count can rule out an Init on the removed copy, since the survivor's own
    // count says nothing about it.
    EXPECT_EQ(SceneController::inits, 1);
}

TEST_F(SingletonTest, InstanceNeverCreatesAnything) {
    platform::Resources::RegisterPrefab("NeverPlaced", [] {
        auto* go = platform::GameObject::Create("NeverPlaced");
        go->AddComponent<NeverPlaced>();
        return go;
    });
    // Taken before the first lookup, so an object made by Instance or by the Step that follows
    // would raise the later count.
    const size_t before = engine_.ObjectCount();
    EXPECT_EQ(NeverPlaced::Instance(), nullptr);
    engine_.Step();
    EXPECT_EQ(NeverPlaced::Instance(), nullptr);
    EXPECT_EQ(engine_.ObjectCount(), before);
}

TEST(SingletonNameTest, FullNameIsDotted) {
    EXPECT_EQ(Korvex::Core::Runtime::Utils::TypeFullName<SingletonAttribute>(),
              "Korvex.Core.Runtime.Singleton.SingletonAttribute");
}

}  // namespace
