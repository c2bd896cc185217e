/*
 * Builds small scenes of props under a moved and turned parent, merges them with
 * StaticBatching::Combine, and checks which renderers were switched off, what the merged meshes
 * hold, how the frame looks and where the baked shade falls. The fixture resets the global
 * application and render settings and then makes a camera and a sun, so each test starts from the
 * same scene. Props go under the node that Combine is given, while the merged objects are looked
 * for among the children of the parent.
 */
#include "platform/render/static_batching.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "tests/render/frame_pixels.h"

using namespace platform;

namespace {

class StaticBatchingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::ResetForTests();
        RenderSettings::Reset();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 2, -6});
        cam->transform()->LookAt({0, 0, 2});
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetLocalEulerAngles(
            {50, 30, 0});
        // The merged meshes live in the parent's space; a moved and turned parent checks that.
        parent_ = GameObject::Create("Map");
        parent_->transform()->SetPosition({0.5f, 0.2f, 0.f});
        parent_->transform()->SetLocalEulerAngles({0, 30, 0});
        props_ = GameObject::Create("Props", parent_->transform());
    }
    void TearDown() override { engine_.Shutdown(); }

    // The turn and the height follow from the position, so the merge has to carry rotation and
    // uneven scale over into the vertices. A piece at {2, 0, 3} is turned by 40 degrees and 1.3
    // times as high; one at x = 0 and z = 0 keeps its shape and is turned only with the parent.
    MeshRenderer* Prop(glm::vec3 pos, glm::vec4 colour, std::shared_ptr<Mesh> mesh) {
        GameObject* go = GameObject::Create("Prop", props_->transform());
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalEulerAngles({0, pos.x * 20.f, 0});
        go->transform()->SetLocalScale({1.f, 1.f + 0.1f * pos.z, 1.f});
        return go->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(colour));
    }
    // Adds up the flags as 0 or 1; a result of 0 after a merge means that no source piece is still
    // drawn on its own.
    int Enabled() const {
        int n = 0;
        for (MeshRenderer* r : props_->GetComponentsInChildren<MeshRenderer>(true))
            n += r->enabled();
        return n;
    }

    // Built with the fixture, before SetUp creates the first object, and shut down in TearDown.
    // The two pointers below are borrowed from the scene and are not freed here.
    Engine engine_{EngineOptions{}};
    GameObject* parent_ = nullptr;
    GameObject* props_ = nullptr;
};

TEST_F(StaticBatchingTest, MergesOpaquePiecesByLookAndCell) {
    const glm::vec4 red{0.8f, 0.2f, 0.2f, 1.f}, green{0.2f, 0.7f, 0.3f, 1.f};
    std::vector<MeshRenderer*> reds, greens;
    for (int i = 0; i < 4; ++i) reds.push_back(Prop({float(i) - 1.5f, 0, 2}, red, Mesh::Box()));
    greens.push_back(Prop({-1, 1.2f, 3}, green, Mesh::Sphere(0.5f)));
    greens.push_back(Prop({1, 1.2f, 3}, green, Mesh::Cylinder()));
    MeshRenderer* far = Prop({40, 0, 2}, red, Mesh::Box());  // alone in its cell
    // Two alike and close together, because a single one would be left alone anyway, as the far
    // box is. They must stay separate: blended surfaces have to be drawn in order of depth, which
    // one merged mesh could not keep.
    MeshRenderer* glass = Prop({0, 0, 0}, {1, 1, 1, 0.5f}, Mesh::Box());
    glass->material->transparent = true;
    MeshRenderer* glass2 = Prop({0.5f, 0, 0}, {1, 1, 1, 0.5f}, Mesh::Box());
    glass2->material->transparent = true;
    // Neither this piece nor the next is being drawn, so neither may turn up in a merged mesh. The
    // hidden one keeps its enabled flag, since it is its object that is inactive, and so it can
    // still appear when the object is activated.
    MeshRenderer* off = Prop({0, 2, 2}, red, Mesh::Box());
    off->SetEnabled(false);
    MeshRenderer* hidden = Prop({0, -2, 2}, red, Mesh::Box());
    hidden->gameObject()->SetActive(false);

    const int made = StaticBatching::Combine({props_}, parent_, 10.f);
    EXPECT_EQ(made, 2);  // the four reds, the two greens
    for (MeshRenderer* r : reds) EXPECT_FALSE(r->enabled());
    for (MeshRenderer* r : greens) EXPECT_FALSE(r->enabled());
    EXPECT_TRUE(far->enabled());
    EXPECT_TRUE(glass->enabled() && glass2->enabled());
    EXPECT_FALSE(off->enabled());
    EXPECT_TRUE(hidden->enabled());

    std::vector<MeshRenderer*> combined;
    // The merged objects hang directly under the parent, beside the props node, and are told apart
    // by name.
    for (Transform* child : parent_->transform()->children())
        if (child->gameObject()->name() == "Combined Mesh")
            combined.push_back(child->gameObject()->GetComponent<MeshRenderer>());
    ASSERT_EQ(combined.size(), 2u);
    size_t triangles = 0;
    for (MeshRenderer* r : combined) {
        // Materials are compared by value here, not by pointer, so a merged piece may use a
        // material object of its own.
        EXPECT_TRUE(*r->material == *reds[0]->material || *r->material == *greens[0]->material);
        triangles += r->mesh->indices.size() / 3;
    }
    size_t expected = 0;
    // The source renderers keep their meshes after the merge. Equal triangle sums show that
    // nothing was lost or taken in twice, and that the far, glass, disabled and hidden pieces
    // stayed out.
    for (auto* r : reds) expected += r->mesh->indices.size() / 3;
    for (auto* r : greens) expected += r->mesh->indices.size() / 3;
    EXPECT_EQ(triangles, expected);
    // The objects themselves stay where they were.
    EXPECT_EQ(reds[0]->transform()->parent(), props_->transform());
}

// The merged scene draws in fewer calls and looks as it did.
TEST_F(StaticBatchingTest, MergedSceneLooksTheSame) {
    Window window;
    if (!window.Open({.width = 160, .height = 120, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface on this machine";
    Renderer renderer(&window);
    // A grid of four columns and three rows in which both colours contain both shapes. Piece 7
    // stands at x = 1.5, y = 0.4, z = 3 and is a red box, as 7 is odd and not a multiple of 3.
    for (int i = 0; i < 12; ++i)
        Prop({float(i % 4) - 1.5f, float(i / 4) * 0.9f - 0.5f, 2.f + float(i % 3)},
             i % 2 ? glm::vec4(0.8f, 0.3f, 0.2f, 1.f) : glm::vec4(0.3f, 0.4f, 0.8f, 1.f),
             i % 3 ? Mesh::Box({0.6f, 0.5f, 0.7f}) : Mesh::Sphere(0.4f));
    const std::vector<uint8_t> before = frame_pixels::DrawAndRead(renderer);
    // Copied now, because the second draw below brings new counts.
    const int callsBefore = renderer.stats().drawCalls;
    // Two colours within one cell of the default size give two merged meshes, whatever the mix of
    // boxes and spheres.
    ASSERT_EQ(StaticBatching::Combine({props_}, parent_), 2);
    EXPECT_EQ(Enabled(), 0);
    const std::vector<uint8_t> after = frame_pixels::DrawAndRead(renderer);
    EXPECT_LT(renderer.stats().drawCalls, callsBefore);
    ASSERT_EQ(after.size(), before.size());
    // Vertices moved on the CPU instead of in the shader may round an edge pixel differently.
    EXPECT_LT(frame_pixels::DifferingPixels(before, after, 2), int(before.size() / 4 / 200))
        << "pixels that changed";
}

}  // namespace

namespace {

// The baked shade darkens what stands close to other pieces (a crate's foot on the ground, the
// side of a crate against a wall) and leaves what stands in the open as it was.
TEST_F(StaticBatchingTest, BakedOcclusionDarkensNooksOnly) {
    const glm::vec4 white(1.f);
    Prop({0, 0, 0}, white, Mesh::Plane({20, 20}));
    Prop({0, 0.5f, 0}, white, Mesh::Box(glm::vec3(1)));      // on the ground
    Prop({0, 0.5f, 1.05f}, white, Mesh::Box({4, 1, 0.1f}));  // a wall against it
    Prop({6, 5, 6}, white, Mesh::Box(glm::vec3(1)));         // in the air, alone
    // The last argument turns the baked shade on. All four pieces are white and share a cell, so a
    // single merged mesh holds every vertex examined below.
    ASSERT_EQ(StaticBatching::Combine({props_}, parent_, StaticBatching::kDefaultCellSize, true),
              1);
    MeshRenderer* merged =
        parent_->transform()->Find("Combined Mesh")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_TRUE(merged->material->vertexColors);
    // Merged vertices are stored in the parent's space; the inverse of this matrix takes them back
    // to the world, where the pieces were placed.
    const glm::mat4 toParent = parent_->transform()->worldToLocalMatrix();
    // The foot and the top start at values that fail their expectations, so finding no matching
    // vertex fails the test as well.
    float footLight = 1.f, topLight = 0.f, airLight = 1.f;
    for (const MeshVertex& v : merged->mesh->vertices) {
        const glm::vec3 world(glm::inverse(toParent) * glm::vec4(v.position, 1.f));
        const float light = v.color[0];
        EXPECT_GE(light, 1.f - StaticBatching::kOcclusionDepth - 1e-4f);
        EXPECT_LE(light, 1.f);
        // The pieces stand turned with the parent: the crate is what lies within its corners'
        // reach of the origin.
        const bool crate = glm::length(glm::vec2(world.x, world.z)) <= 0.75f;
        // The crate's corners lie 0.707 from its axis, inside the 0.75 limit. At z = 0 its height
        // is unscaled, so its foot is at y = 0 and its top at y = 1.
        if (crate && world.y < 0.01f) footLight = std::min(footLight, light);
        if (crate && std::abs(world.y - 1.f) < 0.01f) topLight = std::max(topLight, light);
        // Only the crate in the air reaches this high: at z = 6 it is 1.6 high and spans y = 4.2
        // to 5.8.
        if (world.y > 4.f) airLight = std::min(airLight, light);
    }
    EXPECT_LT(footLight, 0.9f) << "the crate's foot";
    EXPECT_FLOAT_EQ(topLight, 1.f) << "the crate's open top corner";
    EXPECT_FLOAT_EQ(airLight, 1.f) << "a crate in the open";
}

}  // namespace
