/*
 * Checks the game object pools, the manager that owns them, the component that returns objects by
 * itself, and a separate pool for plain C++ objects. Each fixture test gets a new engine, a
 * two-level prefab and an object for the manager; StartManager has to run before pools are
 * created. Objects then leave through FastInstantiate and come back through FastDestroy, while the
 * notes list and the log record side effects. Work that takes time advances only when the test
 * steps the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/fast_pool_extensions.h"
#include "core/fast_pool_manager.h"
#include "core/fp_universal_despawner.h"
#include "core/memory_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace {

using namespace Korvex::Core::Runtime::Pool;

// Shared by the items on root and child, so it also shows the order in which they were notified.
std::vector<std::string> g_notes;

// The name is read when the call arrives, so renaming an object changes the notes it writes from
// then on.
class Item : public platform::Component, public IFastPoolItem {
  public:
    void OnFastInstantiate() override { g_notes.push_back(name() + ".in"); }
    void OnFastDestroy() override { g_notes.push_back(name() + ".out"); }
};

// The engine member is built before the constructor body runs, which registers a prefab and
// creates an object.
class PoolTest : public ::testing::Test {
  protected:
    PoolTest() : engine_(Quiet()) {
        g_notes.clear();
        platform::Log::Clear();
        // Root and child each carry an Item, so the notes reveal whether a notification stopped at
        // the root or reached the child too.
        platform::Resources::RegisterPrefab("Spark", [] {
            auto* root = platform::GameObject::Create("Spark");
            root->AddComponent<Item>();
            platform::GameObject::Create("Glow", root->transform())->AddComponent<Item>();
            return root;
        });
        prefab = platform::Resources::Load("Spark");
        managerObject = platform::GameObject::Create("Pools");
    }
    static platform::EngineOptions Quiet() {
        platform::EngineOptions o;
        o.logEcho = false;
        return o;
    }
    // Waking the manager consumes the records: its predefinedPools list is empty afterwards.
    // Without an argument it starts with no pools.
    FastPoolManager* StartManager(std::vector<FastPool> predefined = {}) {
        // Added inactive so the predefined pools are in place when it wakes.
        managerObject->SetActive(false);
        auto* m = managerObject->AddComponent<FastPoolManager>();
        m->predefinedPools = std::move(predefined);
        managerObject->SetActive(true);
        return m;
    }
    // A negative id turns the custom id off.
    static FastPool Record(platform::GameObject* prefab, int id, int preload = 0) {
        FastPool p;
        p.sourcePrefab = prefab;
        p.useCustomID = id >= 0;
        p.customID = id;
        p.PreloadCount = preload;
        return p;
    }

    platform::Engine engine_;
    platform::GameObject* prefab = nullptr;
    platform::GameObject* managerObject = nullptr;
};

TEST_F(PoolTest, CapacityBoundsTheCacheAndZeroMeansNoLimit) {
    StartManager();
    // Nothing is preloaded and at most two objects are kept.
    FastPool* limited = FastPoolManager::CreatePool(prefab, true, 0, 2);
    std::vector<platform::GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(limited->FastInstantiate());
    // The first two fill the cache and are deactivated; the third finds it full and is marked for
    // destruction.
    for (auto* go : out) limited->FastDestroy(go);
    EXPECT_EQ(limited->Cached(), 2);
    EXPECT_TRUE(out[2]->IsDestroyPending());
    EXPECT_FALSE(out[0]->activeSelf());

    // The same prefab gets a separate pool here because an explicit id is given.
    FastPool* open = FastPoolManager::CreatePool(1, prefab, true, 0, 0);
    std::vector<platform::GameObject*> more;
    for (int i = 0; i < 6; ++i) more.push_back(open->FastInstantiate());
    for (auto* go : more) open->FastDestroy(go);
    EXPECT_EQ(open->Cached(), 6);
    // Last in, first out, and nothing new is made for a cached hand-out.
    const size_t objects = engine_.ObjectCount();
    EXPECT_EQ(open->FastInstantiate(), more.back());
    EXPECT_EQ(engine_.ObjectCount(), objects);
}

TEST_F(PoolTest, WarmLoadClonesFromAnInactiveSceneCopy) {
    auto* m = StartManager();
    // Three objects are preloaded, and the pool swaps the prefab for its own copy in the scene.
    // That copy stays inactive under the manager.
    FastPool* warm = FastPoolManager::CreatePool(prefab, true, 3, 0);
    EXPECT_TRUE(warm->IsValid());
    EXPECT_EQ(warm->Cached(), 3);
    platform::GameObject* source = warm->sourcePrefab.Get();
    ASSERT_NE(source, prefab);
    EXPECT_EQ(source->name(), "Spark_SceneSource");
    EXPECT_FALSE(source->activeSelf());
    EXPECT_EQ(source->transform()->parent(), m->transform());
    while (warm->Cached() > 0) warm->FastInstantiate();
    // The cache has just been drained, so this object must be cloned from the inactive copy and
    // still come out active and in place.
    platform::GameObject* fresh = warm->FastInstantiate({1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->transform()->position(), glm::vec3(1, 2, 3));

    // Without warm loading the pool keeps the original prefab as its source.
    FastPool* cold = FastPoolManager::CreatePool(7, prefab, false, 0, 0);
    EXPECT_EQ(cold->sourcePrefab.Get(), prefab);
    platform::GameObject* clone = cold->FastInstantiate();
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_EQ(cold->ID(), 7);
}

TEST_F(PoolTest, ManagerLookupsCreateMissingPools) {
    StartManager();
    // No pool exists yet, so the lookup makes one, with five objects cached by default and the
    // prefab's instance id as its own id.
    FastPool* made = FastPoolManager::GetPool(prefab, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Cached(), 5);
    EXPECT_EQ(made->ID(), int(prefab->InstanceId()));
    // The prefab already has a pool, so passing 9 does not lead to a second one.
    EXPECT_EQ(FastPoolManager::GetPool(prefab, 9, true), made);
    EXPECT_EQ(FastPoolManager::CreatePool(prefab, false, 1, 1), made);  // arguments ignored

    // The cast gives the null a pointer type, which a bare nullptr does not have.
    EXPECT_EQ(FastPoolManager::GetPool(static_cast<platform::GameObject*>(nullptr), true), nullptr);
    EXPECT_TRUE(platform::Log::Contains("Trying to get pool for null object"));
    EXPECT_EQ(FastPoolManager::CreatePool(nullptr), nullptr);
    EXPECT_TRUE(platform::Log::Contains("Creating pool with null object"));

    // Destroying a pool also removes its entry from the manager's map.
    FastPoolManager::DestroyPool(made);
    EXPECT_EQ(FastPoolManager::Instance()->Pools().count(int(prefab->InstanceId())), 0u);
}

TEST_F(PoolTest, PredefinedPoolsWithTheSameIdKeepTheFirst) {
    platform::Resources::RegisterPrefab("Smoke",
                                        [] { return platform::GameObject::Create("Smoke"); });
    platform::GameObject* smoke = platform::Resources::Load("Smoke");
    // Spark takes id 4 first, so Smoke with the same id is turned away, and the record without a
    // prefab is refused. One pool remains out of three records.
    FastPoolManager* m =
        StartManager({Record(prefab, 4, 1), Record(smoke, 4, 1), Record(nullptr, 5)});
    ASSERT_EQ(m->Pools().size(), 1u);
    EXPECT_EQ(m->Pools().at(4)->Name(), "Spark");
    EXPECT_TRUE(platform::Log::Contains("FastPoolManager has a several pools with the same ID"));
    EXPECT_TRUE(platform::Log::Contains("Creating pool with null prefab!"));
    EXPECT_TRUE(m->predefinedPools.empty());

    // A second manager logs an error, leaves the first as the instance and holds no pools.
    auto* second = platform::GameObject::Create("MorePools")->AddComponent<FastPoolManager>();
    EXPECT_TRUE(platform::Log::Contains(
        "You cannot have more than one instance of FastPoolManager in the scene!"));
    EXPECT_EQ(FastPoolManager::Instance(), m);
    EXPECT_TRUE(second->Pools().empty());
}

TEST_F(PoolTest, ObjectDestroyedWhileCachedIsSkippedWithAWarning) {
    StartManager();
    // Taking both preloaded objects empties the cache, so the order of the returns below decides
    // what lies on top.
    FastPool* pool = FastPoolManager::CreatePool(prefab, true, 2, 0);
    platform::GameObject* a = pool->FastInstantiate();
    platform::GameObject* b = pool->FastInstantiate();
    pool->FastDestroy(a);
    pool->FastDestroy(b);
    platform::DestroyImmediate(b);  // behind the pool's back
    // The destroyed b was returned last and is tried first. The pool drops it with a warning and
    // goes on to a.
    EXPECT_EQ(pool->FastInstantiate(), a);
    EXPECT_TRUE(
        platform::Log::Contains("The pool with the Spark prefab contains null entry. Don't destroy "
                                "cached items manually!"));
    platform::GameObject* c = pool->FastInstantiate();  // empty now: a new clone
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
    EXPECT_EQ(pool->Cached(), 0);
    // Both counts must reach zero, so the dropped entry may not linger in either.
    EXPECT_EQ(pool->CachedInternal(), 0);
}

TEST_F(PoolTest, NotificationsFollowTheType) {
    StartManager();
    struct Case {
        PoolItemNotificationType type;
        std::vector<std::string> notes;
    };
    // Interface and SendMessage reach the root alone, on return and on hand-out. BroadcastMessage
    // reaches the child as well, but leaves notes only for the hand-out.
    const Case cases[] = {
        {PoolItemNotificationType::None, {}},
        {PoolItemNotificationType::Interface, {"Root.out", "Root.in"}},
        {PoolItemNotificationType::SendMessage, {"Root.out", "Root.in"}},
        {PoolItemNotificationType::BroadcastMessage, {"Root.in", "Glow.in"}},
    };
    // A new id for each case gives the one prefab a separate pool per notification type.
    int id = 100;
    for (const Case& c : cases) {
        FastPool* pool = FastPoolManager::CreatePool(id++, prefab, true, 0, 0);
        pool->NotificationType = c.type;
        platform::GameObject* go = pool->FastInstantiate();  // a fresh clone: no notification
        // Renamed before the return, so the expected notes say Root and not the name of the prefab
        // or its clone.
        go->SetName("Root");
        pool->FastDestroy(go);
        pool->FastInstantiate();
        EXPECT_EQ(g_notes, c.notes) << int(c.type);
        g_notes.clear();
    }
}

TEST_F(PoolTest, ReturningToAMissingPoolIdDestroysTheObject) {
    StartManager();
    platform::GameObject* stray = platform::Instantiate(prefab);
    // No pool has this id and no prefab is at hand to make one from, so the object is destroyed
    // instead of being kept.
    FastPoolExtensions::FastDestroy(stray, 4242);
    EXPECT_TRUE(platform::Log::Contains("Creating pool with null object"));
    EXPECT_TRUE(stray->IsDestroyPending());

    // Here the prefab is known, so the missing pool 9 is created on demand.
    platform::GameObject* spawned = FastPoolExtensions::FastInstantiate(prefab, 9, nullptr);
    ASSERT_NE(spawned, nullptr);
    FastPoolExtensions::FastDestroy(spawned, 9);
    EXPECT_EQ(FastPoolManager::FindPool(9)->Cached(), 1);
}

TEST_F(PoolTest, SlowClearDestroysOneObjectPerFrame) {
    FastPoolManager* m = StartManager();
    // The two pools hold 2 + 1 = 3 objects, so one step leaves two and three steps leave none.
    FastPool* a = FastPoolManager::CreatePool(1, prefab, false, 2, 0);
    FastPool* b = FastPoolManager::CreatePool(2, prefab, false, 1, 0);
    m->StartCoroutine(m->CoDestroyPoolSlowly());
    engine_.Step();
    EXPECT_EQ(a->Cached() + b->Cached(), 2);
    engine_.Step();
    engine_.Step();
    EXPECT_EQ(a->Cached() + b->Cached(), 0);
    // Only the caches are emptied; the pools stay registered.
    EXPECT_EQ(m->Pools().size(), 2u);

    FastPool* c = FastPoolManager::CreatePool(3, prefab, false, 3, 0);
    // Clears the whole cache at once, with no engine step in between.
    c->ClearCache();
    EXPECT_EQ(c->Cached(), 0);
}

// The despawner takes its audio and particle types as template arguments, which lets the test
// control the sound through a plain flag.
class FakeAudio : public platform::Component {
  public:
    bool isPlaying() const { return playing; }
    bool playing = true;
};
// Counts the calls, so the test can tell how often the particles were cleared and replayed.
class FakeParticles : public platform::Component {
  public:
    bool IsAlive(bool) const { return alive; }
    void Play(bool) { ++plays; }
    void Clear(bool) { ++clears; }
    bool alive = true;
    int plays = 0, clears = 0;
};
using Despawner = FPUniversalDespawner<FakeAudio, FakeParticles>;

TEST_F(PoolTest, DespawnerReturnsItsObjectWhenTheSoundEndsOrTheDelayPasses) {
    StartManager();
    // Sound and particles sit on a child, so the despawner has to look below its own object. Its
    // target id of 50 must match the pool created further down.
    platform::Resources::RegisterPrefab("Boom", [] {
        auto* root = platform::GameObject::Create("Boom");
        auto* d = root->AddComponent<Despawner>();
        d->targetPoolID = 50;
        d->despawnOnAudioSourceStop = true;
        d->despawnOnParticlesDead = true;
        d->resetParticleSystem = true;
        auto* child = platform::GameObject::Create("Fx", root->transform());
        child->AddComponent<FakeAudio>();
        child->AddComponent<FakeParticles>();
        return root;
    });
    FastPool* pool = FastPoolManager::CreatePool(50, platform::Resources::Load("Boom"), true, 0, 0);
    pool->NotificationType = PoolItemNotificationType::Interface;
    platform::GameObject* boom = pool->FastInstantiate();
    auto* audio = boom->GetComponentInChildren<FakeAudio>();
    auto* particles = boom->GetComponentInChildren<FakeParticles>();
    // While the sound plays and the particles live, the object must stay out.
    for (int i = 0; i < 90; ++i) engine_.Step();
    EXPECT_TRUE(boom->activeSelf());
    // The particles are still alive here, so the end of the sound alone must be enough to send the
    // object back.
    audio->playing = false;
    for (int i = 0; i < 70; ++i) engine_.Step();
    EXPECT_FALSE(boom->activeSelf());
    EXPECT_EQ(pool->Cached(), 1);
    EXPECT_EQ(particles->clears, 1);

    // Handed out again: the check restarts and the particles replay.
    audio->playing = true;
    EXPECT_EQ(pool->FastInstantiate(), boom);
    // One play in total: the first hand-out, a fresh clone, did not trigger a replay.
    EXPECT_EQ(particles->plays, 1);
    // Now the sound keeps playing and the particles end, the opposite case to the first return.
    particles->alive = false;
    for (int i = 0; i < 70; ++i) engine_.Step();
    EXPECT_FALSE(boom->activeSelf());

    // This object never came from a pool, yet the delay still hands it over to one.
    auto* timed = platform::GameObject::Create("Timed")->AddComponent<Despawner>();
    timed->despawnDelayed = true;
    timed->delay = 0.5f;
    timed->targetPoolID = 51;  // no pool yet: one is made for it
    for (int i = 0; i < 40; ++i) engine_.Step();
    EXPECT_FALSE(timed->gameObject()->activeSelf());
    EXPECT_EQ(FastPoolManager::FindPool(51)->Cached(), 1);
}

TEST_F(PoolTest, DespawnerWithoutAManagerLogsAndStays) {
    // StartManager is left out on purpose, so the delay runs out with nowhere to return the
    // object. It stays active and the log names it.
    auto* timed = platform::GameObject::Create("Lonely")->AddComponent<Despawner>();
    timed->despawnDelayed = true;
    timed->delay = 0.1f;
    for (int i = 0; i < 20; ++i) engine_.Step();
    EXPECT_TRUE(timed->gameObject()->activeSelf());
    EXPECT_TRUE(platform::Log::Contains(
        "FastPoolManager is not present in the scene or being disabled! AutoDespawn will not "
        "working on GameObject Lonely"));
}

// The counter shows whether a recycled object was reset.
struct Bullet : IPoolable {
    int hits = 0;
    void Reset() override { hits = 0; }
};

TEST(MemoryPoolTest, RecyclesResetObjectsAndGrowsWhenEmpty) {
    // One object is made ahead, so the second Get finds the pool empty.
    MemoryPool<Bullet> pool(1);
    auto first = pool.Get();
    auto second = pool.Get();  // empty: a new one
    ASSERT_TRUE(first && second);
    first->hits = 3;
    // The address is kept because ownership moves back to the pool, and it identifies the same
    // object on the next Get.
    Bullet* raw = first.get();
    pool.Free(std::move(first));
    // Freeing null adds nothing, so the count stays at 1.
    pool.Free(nullptr);
    EXPECT_EQ(pool.Count(), 1u);
    auto again = pool.Get();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->hits, 0);

    // Shared between threads.
    MemoryPool<Bullet> shared(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Each round returns what it took. Threads that find the pool empty add new objects,
            // so the count may grow past 8 but never ends below it.
            for (int i = 0; i < 1000; ++i) shared.Free(shared.Get());
        });
    // Reading the count has to wait until the threads have finished.
    for (auto& t : threads) t.join();
    EXPECT_GE(shared.Count(), 8u);
}

}  // namespace
