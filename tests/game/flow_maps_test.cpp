/*
 * Loads map scenes one at a time without the loading scene or menus, and compares what stands in
 * each with the map data it was built from. Each pass loads a map, inspects or photographs it,
 * then unloads it before the next, because the controller is reached through a single shared
 * instance. The two picture tests skip themselves unless an environment variable names an output
 * folder and an off-screen window can be opened.
 */
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "flow_fixture.h"
#include "game/missions/enemy_ai.h"
#include "game/missions/main_game_map_controller.h"
#include "game/missions/objective.h"
#include "game/player/player_controller.h"
#include "platform/engine/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace {

using game::MainGameMapController;
using platform::SceneManager;

// Shared load and unload steps for the map tests. The fixture has registered the scenes, but
// nothing is loaded until a test asks for it.
class MapSceneTest : public flow_test::FlowFixture {
  protected:
    // Returns the controller of the loaded map, or null if the scene is unknown. It uses EXPECT
    // because the fatal ASSERT macros cannot be used in a function that returns a value, so
    // callers must check the pointer.
    MainGameMapController* LoadMap(const std::string& name) {
        auto op = SceneManager::LoadSceneAsync(name, true);
        EXPECT_NE(op, nullptr) << name;
        if (!op) return nullptr;
        EXPECT_TRUE(driver_.StepUntil([&] { return op->isDone(); }, 10));
        driver_.Step(3);  // the controller's start waits two frame ends
        return MainGameMapController::Instance();
    }
    // An ASSERT here leaves only this helper, not the calling test. The extra frame after the
    // unload lets the scene's objects go before the caller looks for what remains.
    void UnloadMap(const std::string& name) {
        auto op = SceneManager::UnloadSceneAsync(name);
        ASSERT_NE(op, nullptr);
        ASSERT_TRUE(driver_.StepUntil([&] { return op->isDone(); }, 10));
        driver_.Step();
    }
};

TEST_F(MapSceneTest, EveryMapSceneHoldsItsFilesContentWiredToItsController) {
    ASSERT_TRUE(ok_);
    const auto data = game::LoadedGameData();
    ASSERT_GE(data->maps.size(), 6u);
    // Read before any map is loaded, as the value that must be back after each unload.
    const glm::vec3 menuSky = platform::RenderSettings::Current().skyTop;
    for (const auto& [id, map] : data->maps) {
        SCOPED_TRACE(map.SceneName());
        MainGameMapController* mc = LoadMap(map.SceneName());
        ASSERT_NE(mc, nullptr);
        // Loading a map replaces the current sky with the map's own.
        EXPECT_EQ(platform::RenderSettings::Current().skyTop, map.sky.top);

        game::PlayerController* player = mc->playerController.Get();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(mc->playerTrans);
        // On the spawn point (the character settles onto the ground under its own gravity).
        EXPECT_LT(glm::distance(player->transform()->position(), map.spawn.position), 0.1f);
        ASSERT_TRUE(player->centerTrans);

        // The navigation mesh of this map, with a way from the spawn point to every enemy.
        EXPECT_TRUE(platform::NavMesh::IsBaked());
        EXPECT_EQ(platform::NavMesh::mapName(), map.SceneName());
        // Only a complete path counts; a route that stops short of the enemy fails and prints the
        // enemy's type and position.
        for (const auto& e : map.enemies) {
            platform::NavMeshPath path;
            platform::NavMesh::CalculatePath(map.spawn.position, e.position, path);
            EXPECT_EQ(path.status, platform::NavMeshPathStatus::PathComplete)
                << "no route to the " << game::EnumName(e.type) << " at " << e.position.x << ", "
                << e.position.y << ", " << e.position.z;
        }

        // The sizes must match before the loop uses one index for both lists. Enemy i in the scene
        // has to be entry i of the map's data, so the order is checked along with the content.
        ASSERT_EQ(mc->enemyAis.size(), map.enemies.size());
        for (size_t i = 0; i < map.enemies.size(); ++i) {
            game::EnemyAI* e = mc->enemyAis[i].Get();
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->enemyType, map.enemies[i].type);
            EXPECT_EQ(e->enemyLevel, map.enemies[i].level);
            EXPECT_EQ(e->patrolPoints.size(), map.enemies[i].patrol.size());
            ASSERT_NE(e->Controller(), nullptr);
            EXPECT_EQ(e->Controller()->currentTarget(), player->transform())
                << "enemies pursue the map's player";
        }

        // A bomb is optional. Without one the controller holds no c4 and reports the origin as its
        // position.
        EXPECT_EQ(bool(mc->c4), map.bomb.has_value());
        EXPECT_EQ(mc->GetPositionC4(), map.bomb ? map.bomb->position : glm::vec3(0.f));
        // Looked up by object name, and expected to be missing when the map's data has no hostage.
        platform::GameObject* hostage = platform::GameObject::Find("Hostage");
        EXPECT_EQ(hostage != nullptr, map.hostage.has_value());
        // Either objective may be null and is then skipped. Those present need a trigger collider,
        // which detects the player without blocking the way.
        for (platform::GameObject* objective : {hostage, mc->c4 ? mc->c4->gameObject() : nullptr}) {
            if (!objective) continue;
            auto* trigger = objective->GetComponent<platform::BoxCollider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger());
        }

        UnloadMap(map.SceneName());
        // A controller left behind could be returned by the next LoadMap in place of the new one.
        EXPECT_EQ(MainGameMapController::Instance(), nullptr);
        EXPECT_EQ(platform::RenderSettings::Current().skyTop, menuSky)
            << "the map's sky left with it";
    }
}

// Pictures of every map for a look by eye: BP_MAP_SHOTS=<folder> writes, per map, the view from
// the spawn point and one from above.
TEST_F(MapSceneTest, ScreenshotsOnRequest) {
    const char* folder = std::getenv("BP_MAP_SHOTS");
    if (!folder) GTEST_SKIP() << "set BP_MAP_SHOTS to a folder to get the pictures";
    ASSERT_TRUE(ok_);
    platform::Window window;
    if (!window.Open({.width = 960, .height = 540, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface";
    // Declared after the window it draws to, so it is destroyed first.
    platform::Renderer renderer(&window);
    engine_.AddSystem(&renderer);
    for (const auto& [id, map] : game::LoadedGameData()->maps) {
        MainGameMapController* mc = LoadMap(map.SceneName());
        ASSERT_NE(mc, nullptr);
        const std::string base = std::string(folder) + "/" + map.SceneName();
        EXPECT_TRUE(renderer.SaveScreenshot(base + "_spawn.png"));
        // The player's own camera took the first picture. It is switched off so that the camera
        // created below is the one in use for the second.
        auto* eye = mc->playerController->GetComponentInChildren<platform::Camera>();
        eye->SetEnabled(false);
        platform::GameObject* top = platform::GameObject::Create("Overview");
        top->SetTag("MainCamera");
        top->AddComponent<platform::Camera>()->fieldOfView = 60.f;
        // Height and setback are equal, so the view looks down at 45 degrees on the map's centre:
        // a size.y of 40 puts the camera at (0, 30, -30).
        top->transform()->SetPosition({0.f, map.size.y * 0.75f, -map.size.y * 0.75f});
        top->transform()->LookAt({0.f, 0.f, 0.f});
        EXPECT_TRUE(renderer.SaveScreenshot(base + "_top.png"));
        // Destroyed at once, not at the end of the frame, so two main cameras are never enabled
        // together.
        platform::DestroyImmediate(top);
        eye->SetEnabled(true);
        UnloadMap(map.SceneName());
    }
    // The renderer is a local object, so the engine must drop it before the test returns; the
    // fixture shuts the engine down only later.
    engine_.RemoveSystem(&renderer);
}

}  // namespace

namespace {

// The surfaces of each kind of map (one picture per map name, from its spawn point, turned a
// little to take in wall and ground), into $BP_SCREENSHOT_DIR (tools/screenshots).
class MapMaterialsScreenshotTest : public MapSceneTest {};

// Takes one picture per map name with the enemies hidden. It needs no golden image: a failed save
// is what fails it.
TEST_F(MapMaterialsScreenshotTest, EachMapsSurfaces) {
    const char* dir = std::getenv("BP_SCREENSHOT_DIR");
    // An empty value counts as not set.
    if (!dir || !*dir) GTEST_SKIP() << "BP_SCREENSHOT_DIR not set";
    ASSERT_TRUE(ok_);
    platform::Window window;
    if (!window.Open({.width = 960, .height = 540, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface";
    platform::Renderer renderer(&window);
    renderer.ForceRenderScale(1.f);
    engine_.AddSystem(&renderer);
    std::set<std::string> shown;
    for (const auto& [id, map] : game::LoadedGameData()->maps) {
        // insert reports false for a name already in the set, so of maps named A, B, A the third
        // is passed over before it is loaded.
        if (!shown.insert(map.name).second) continue;
        MainGameMapController* mc = LoadMap(map.SceneName());
        ASSERT_NE(mc, nullptr);
        // The surfaces alone: the enemies wear their skins only in a booted game.
        for (auto& e : mc->enemyAis)
            if (e) e->gameObject()->SetActive(false);
        // One frame with the enemies inactive before the picture is taken.
        driver_.Step();
        std::string name = map.name;
        // Makes the name fit for a file: "Old Town" becomes materials_old_town.png.
        for (char& c : name) c = c == ' ' ? '_' : char(std::tolower(c));
        EXPECT_TRUE(renderer.SaveScreenshot(std::string(dir) + "/materials_" + name + ".png"));
        UnloadMap(map.SceneName());
    }
    // Unregistered while the renderer still exists, as in the test above.
    engine_.RemoveSystem(&renderer);
}

}  // namespace
