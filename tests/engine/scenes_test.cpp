/*
 * Tests how scenes are loaded, stacked and unloaded. Builders are registered under a number and a
 * name, and their objects are looked for after driver steps. LoadScene replaces the current scene
 * but spares objects marked with DontDestroyOnLoad, while an additive load keeps what is there.
 * Asynchronous calls return an operation whose callback runs on a later frame, or null for an
 * unknown scene.
 */
#include "engine_fixture.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

using namespace platform;

namespace {
// Asks for the map from inside a frame, as game code does.
struct MapLoader : Component {
    bool ask = false;
    bool loaded = false;
    int64_t askedFrame = -1, loadedFrame = -1;
    void Update() override {
        if (!ask) return;
        // Cleared first, so that setting ask once makes exactly one request.
        ask = false;
        askedFrame = Time::frameCount();
        // The callback captures this, so the loader must outlive the load. It does here, because
        // an additive load leaves its scene in place.
        SceneManager::LoadSceneAsync("MainGame_1", true)->OnCompleted([this](AsyncOperation&) {
            loaded = true;
            loadedFrame = Time::frameCount();
        });
    }
};
}  // namespace

TEST_F(EngineTest, AdditiveLoadAndUnloadCompleteOnALaterFrameWithTheirCallbacks) {
    SceneManager::Register(1, "Game",
                           [] { GameObject::Create("GameRoot")->AddComponent<MapLoader>(); });
    SceneManager::Register(-1, "MainGame_1", [] { GameObject::Create("MapRoot"); });
    SceneManager::LoadScene(1);
    driver->Step(2);
    auto* loader = FindObjectOfType<MapLoader>();
    ASSERT_NE(loader, nullptr);
    // Sets a flag instead of calling the manager directly, so that the request is made during the
    // next frame's Update.
    loader->ask = true;
    driver->Step();
    EXPECT_FALSE(loader->loaded) << "never completes in the frame it was asked";
    EXPECT_EQ(GameObject::Find("MapRoot"), nullptr);
    driver->Step();
    EXPECT_TRUE(loader->loaded);
    EXPECT_EQ(loader->loadedFrame, loader->askedFrame + 1);
    EXPECT_NE(GameObject::Find("MapRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr) << "additive keeps the scene below";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    bool unloaded = false;
    auto un = SceneManager::UnloadSceneAsync("MainGame_1");
    // Stops the test on a null operation before it is used below.
    ASSERT_TRUE(un);
    un->OnCompleted([&](AsyncOperation&) { unloaded = true; });
    driver->Step(2);
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(GameObject::Find("MapRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(EngineTest, SingleLoadKeepsObjectsThatSurviveSceneLoads) {
    int built = 0;
    SceneManager::Register(0, "Loading", [&] {
        ++built;
        GameObject::Create("Scratch");
        // Only Manager is marked to survive; Scratch, made in the same scene, shows that unmarked
        // objects go.
        DontDestroyOnLoad(GameObject::Create("Manager"));
    });
    SceneManager::Register(1, "Game", [] { GameObject::Create("GameRoot"); });
    SceneManager::LoadScene(0);
    driver->Step();
    // A handle and not a second search by name, so the check below proves that this very object
    // survived and wasn't built anew.
    Ref<GameObject> manager(GameObject::Find("Manager"));
    ASSERT_TRUE(manager);
    SceneManager::LoadScene(1);
    driver->Step();
    EXPECT_TRUE(manager);
    EXPECT_EQ(GameObject::Find("Scratch"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(manager->sceneHandle(), 1);
    EXPECT_EQ(built, 1);
}

TEST_F(EngineTest, UnknownScenesAreLoggedErrorsAndChangeNothing) {
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere", true), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Nowhere"), nullptr);
    driver->Step(2);
    // One message each from LoadScene and LoadSceneAsync; the unload is logged in different words.
    EXPECT_EQ(driver->LogCount("couldn't be loaded"), 2u);
    EXPECT_TRUE(driver->LogContains("not loaded"));
    EXPECT_EQ(SceneManager::sceneCount(), 0);
}
