/*
 * Loads shipped maps through the scene manager and checks that merging their static meshes changes
 * only how they are drawn. One test goes through every map and compares counts: renderers drawn
 * against distinct materials, triangles drawn against triangles in the pieces, and colliders
 * against blocks. The other renders a single map twice off screen, merged and then piece by piece,
 * and compares the pixels. Both get the scene from LoadMap, split its renderers with PartsOf, and
 * unload the map at the end.
 */
#include <set>

#include "flow_fixture.h"
#include "game/missions/main_game_map_controller.h"
#include "platform/engine/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batching.h"
#include "platform/render/window.h"
#include "tests/render/frame_pixels.h"

namespace {

using platform::GameObject;
using platform::MeshRenderer;
using platform::SceneManager;

// A map's static pieces (ground, blocks, decorations) and the merged meshes drawn for them.
struct StaticParts {
    // Borrowed from the loaded scene, so not to be used after UnloadMap. A piece stays in
    // originals even when its renderer is switched off because a merged mesh draws it.
    std::vector<MeshRenderer*> originals, combined;
};

class MapBatchingTest : public flow_test::FlowFixture {
  protected:
    GameObject* LoadMap(const std::string& name) {
        auto op = SceneManager::LoadSceneAsync(name, true);
        EXPECT_NE(op, nullptr) << name;
        // EXPECT_NE does not leave the function, so null is tested again before op is used. The
        // ASSERT macros need a function that returns void.
        if (!op) return nullptr;
        EXPECT_TRUE(driver_.StepUntil([&] { return op->isDone(); }, 10));
        driver_.Step(3);
        return GameObject::Find(name);
    }
    // A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
    void UnloadMap(const std::string& name) {
        auto op = SceneManager::UnloadSceneAsync(name);
        ASSERT_NE(op, nullptr);
        ASSERT_TRUE(driver_.StepUntil([&] { return op->isDone(); }, 10));
        driver_.Step();
    }
    static StaticParts PartsOf(GameObject* root) {
        StaticParts parts;
        for (const char* holder : {"Geometry", "Decorations"})
            if (platform::Transform* t = root->transform()->Find(holder))
                t->gameObject()->GetComponentsInChildren<MeshRenderer>(parts.originals, true);
        // Merged meshes hang directly under the root and are known only by this name, which must
        // match the one the batching gives them.
        for (platform::Transform* child : root->transform()->children())
            if (child->gameObject()->name() == "Combined Mesh")
                parts.combined.push_back(child->gameObject()->GetComponent<MeshRenderer>());
        return parts;
    }
};

size_t Triangles(const std::vector<MeshRenderer*>& renderers, bool enabledOnly) {
    size_t n = 0;
    for (MeshRenderer* r : renderers)
        if (!enabledOnly || r->enabled()) n += r->mesh->indices.size() / 3;
    return n;
}

// Every shipped map draws its static geometry as one mesh per colour, with nothing lost, while
// every block keeps its collider.
TEST_F(MapBatchingTest, EveryMapDrawsOneMeshPerColourAndKeepsItsColliders) {
    ASSERT_TRUE(ok_);
    for (const auto& [id, map] : game::LoadedGameData()->maps) {
        SCOPED_TRACE(map.SceneName());
        GameObject* root = LoadMap(map.SceneName());
        ASSERT_NE(root, nullptr);
        const StaticParts parts = PartsOf(root);
        ASSERT_FALSE(parts.originals.empty());

        // Materials are compared by value, so two pieces with separate but equal materials count
        // as one look.
        std::vector<platform::Material> looks;
        for (MeshRenderer* r : parts.originals)
            if (std::find(looks.begin(), looks.end(), *r->material) == looks.end())
                looks.push_back(*r->material);
        // A look may be drawn by a merged mesh or by a piece left enabled: with 5 looks, 4 merged
        // meshes and 1 enabled piece give 5.
        size_t drawn = parts.combined.size();
        for (MeshRenderer* r : parts.originals) drawn += r->enabled();
        EXPECT_EQ(drawn, looks.size())
            << "renderers left for " << parts.originals.size() << " pieces";
        // A lost piece makes the left side smaller; a piece drawn both merged and on its own makes
        // it larger.
        EXPECT_EQ(Triangles(parts.combined, true) + Triangles(parts.originals, true),
                  Triangles(parts.originals, false));

        platform::Transform* geometry = root->transform()->Find("Geometry");
        ASSERT_NE(geometry, nullptr);
        // The || yields a bool, so a piece adds one at most, whichever collider it has.
        size_t solid = 0;
        for (platform::Transform* piece : geometry->children())
            solid += piece->gameObject()->GetComponent<platform::BoxCollider>() ||
                     piece->gameObject()->GetComponent<platform::MeshCollider>();
        EXPECT_EQ(solid, map.blocks.size() + 1) << "the ground and every block";

        UnloadMap(map.SceneName());
        EXPECT_EQ(GameObject::Find(map.SceneName()), nullptr);
    }
}

// From the spawn point a map looks the same drawn merged as drawn piece by piece.
TEST_F(MapBatchingTest, MergedMapLooksAsItsPieces) {
    ASSERT_TRUE(ok_);
    platform::Window window;
    // Skipping comes before the map is loaded, so there is nothing to unload on this path.
    if (!window.Open({.width = 320, .height = 180, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface";
    platform::Renderer renderer(&window);
    const auto& maps = game::LoadedGameData()->maps;
    ASSERT_FALSE(maps.empty());
    const game::MapData& map = maps.begin()->second;
    GameObject* root = LoadMap(map.SceneName());
    ASSERT_NE(root, nullptr);
    const StaticParts parts = PartsOf(root);
    const std::vector<uint8_t> merged = frame_pixels::DrawAndRead(renderer);
    const int mergedCalls = renderer.stats().drawCalls;
    // Both loops are needed: with only the second, merged geometry would be drawn twice; with only
    // the first, it would not be drawn at all.
    for (MeshRenderer* r : parts.combined) r->SetEnabled(false);
    for (MeshRenderer* r : parts.originals) r->SetEnabled(true);
    const std::vector<uint8_t> pieces = frame_pixels::DrawAndRead(renderer);
    EXPECT_GT(renderer.stats().drawCalls, mergedCalls);
    ASSERT_EQ(merged.size(), pieces.size());
    // The merged meshes carry the baked shade of nooks and feet: a pixel may only be darker,
    // and by no more than the shade's depth. Vertices moved on the CPU may round an edge pixel
    // differently, nothing more.
    int lighter = 0, tooDark = 0, shaded = 0;
    for (size_t i = 0; i + 3 < merged.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) {
            // For p = 100, an m above 102 counts as lighter and one below 98 as shaded.
            const int m = merged[i + c], p = pieces[i + c];
            lighter += m > p + 2;
            tooDark += m < int(float(p) * (1.f - platform::StaticBatching::kOcclusionDepth)) - 3;
            shaded += m < p - 2;
        }
    // Four bytes make a pixel, so this is half a percent of the pixels: 320 by 180 gives 57600 /
    // 200 = 288. The counters count channels, so one pixel can add up to three.
    const int edge = int(merged.size() / 4 / 200);
    EXPECT_LT(lighter, edge) << "pixels made lighter";
    EXPECT_LT(tooDark, edge) << "pixels darker than the shade allows";
    EXPECT_GT(shaded, edge) << "the shade shows";
    UnloadMap(map.SceneName());
}

}  // namespace
