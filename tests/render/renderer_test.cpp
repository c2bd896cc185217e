#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/test_driver.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/window.h"
#include "platform/render/world_text.h"
#include "tests/render/frame_pixels.h"

using namespace platform;

namespace {

// One off-screen window for the suite (opening one per test is slow on the software rasterizer).
class RendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        window_ = new Window();
        if (!window_->Open({.width = 160, .height = 120, .offscreen = true, .vsync = false})) {
            delete window_;
            window_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no off-screen GL surface on this machine";
        Application::ResetForTests();
        RenderSettings::Reset();
        renderer_ = std::make_unique<Renderer>(window_);
        engine_.AddSystem(renderer_.get());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -5});
    }
    void TearDown() override {
        engine_.Shutdown();
        renderer_.reset();
    }

    static std::shared_ptr<Material> Unlit(glm::vec4 c) {
        auto m = Material::Create(c);
        m->unlit = true;
        return m;
    }
    // Half-transparent white.
    static std::shared_ptr<Material> Glass() {
        auto m = Unlit({1, 1, 1, 0.5f});
        m->transparent = true;
        return m;
    }
    GameObject* Box(glm::vec3 pos, std::shared_ptr<Material> m, glm::vec3 size = glm::vec3(1.f)) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshRenderer>(Mesh::Box(size), std::move(m));
        return go;
    }
    glm::ivec4 Pixel(int x, int y) {
        int w = 0;
        const std::vector<uint8_t> rgba = frame_pixels::DrawAndRead(*renderer_, &w);
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static Window* window_;
    Engine engine_{EngineOptions{}};
    std::unique_ptr<Renderer> renderer_;
    Camera* camera_ = nullptr;
};
Window* RendererTest::window_ = nullptr;

TEST_F(RendererTest, DrawsSkyAndLitOrUnlitMeshes) {
    RenderSettings::Current().skyTop = {0.f, 0.f, 1.f};
    RenderSettings::Current().skyHorizon = {0.f, 0.f, 1.f};
    Box({0, 0, 0}, Unlit({1, 0, 0, 1}));
    engine_.Step();
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(Pixel(80, 2), glm::ivec4(0, 0, 255, 255));

    // Lit with the default light: brighter than ambient alone, darker than full white.
    GameObject* box = Box({0, 0, 0}, Material::Create({1, 1, 1, 1}));
    box->transform()->SetPosition({0, 0, -2});
    const int facing = Pixel(80, 60).x;
    RenderSettings::Current().skyEnabled = false;
    camera_->backgroundColor = {0, 1, 0, 1};
    EXPECT_EQ(Pixel(80, 2), glm::ivec4(0, 255, 0, 255));  // no sky: the camera's colour
    EXPECT_GT(facing, int(0.35f * 255) + 10);
    EXPECT_LT(facing, 250);
}

// With a sky the colour buffer is not cleared: every pixel the world leaves must still get the
// sky, not what the last frame drew there.
TEST_F(RendererTest, NothingOfTheLastFrameShowsThroughTheSky) {
    RenderSettings::Current().skyTop = RenderSettings::Current().skyHorizon =
        RenderSettings::Current().skyBottom = {0.f, 0.f, 1.f};
    GameObject* box = Box({0, 0, 0}, Unlit({1, 0, 0, 1}));
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(255, 0, 0, 255));
    box->SetActive(false);
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(0, 0, 255, 255));
    // A transparent pane alone blends over the sky of this frame, not over the old box.
    box->SetActive(true);
    EXPECT_EQ(Pixel(80, 60), glm::ivec4(255, 0, 0, 255));
    box->SetActive(false);
    Box({0, 0, 0}, Glass());
    const glm::ivec4 p = Pixel(80, 60);
    EXPECT_NEAR(p.x, 128, 3);
    EXPECT_NEAR(p.z, 255, 3);
}

TEST_F(RendererTest, FogFadesLargeGroundWithDistance) {
    RenderSettings& rs = RenderSettings::Current();
    rs.skyEnabled = false;
    rs.fog = true;
    rs.fogColor = {0, 0, 1};
    rs.fogStart = 5.f;
    rs.fogEnd = 30.f;
    camera_->transform()->SetPosition({0, 1, 0});
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(Mesh::Plane({400, 400}), Unlit({1, 0, 0, 1}));
    const glm::ivec4 near = Pixel(80, 119);  // ground just ahead of the feet
    const glm::ivec4 far = Pixel(80, 61);    // ground near the horizon
    EXPECT_GT(near.x, 200);
    EXPECT_LT(near.z, 60);
    EXPECT_GT(far.z, 200);
    EXPECT_LT(far.x, 60);
}

TEST_F(RendererTest, FirstPersonLayerDrawsOverWalls) {
    Box({0, 0, 0}, Unlit({0, 1, 0, 1}), {4, 4, 0.2f});  // a wall between camera and weapon
    GameObject* weapon = Box({0, 0, 2}, Unlit({1, 0, 0, 1}), {0.5f, 0.5f, 0.5f});
    struct Case {
        int layer;
        glm::ivec4 centre;
    };
    for (const Case& c : {Case{0, {0, 255, 0, 255}}, Case{kFirstPersonLayer, {255, 0, 0, 255}}}) {
        weapon->SetLayer(c.layer);
        EXPECT_EQ(Pixel(80, 60), c.centre) << "layer " << c.layer;
    }
    // The muzzle flash belongs to the weapon's layer too.
    weapon->SetActive(false);
    GameObject* flash = GameObject::Create("Flash");
    flash->transform()->SetPosition({0, 0, 2});
    flash->AddComponent<Billboard>()->color = {0, 0, 1, 1};
    for (const Case& c : {Case{0, {0, 255, 0, 255}}, Case{kFirstPersonLayer, {0, 0, 255, 255}}}) {
        flash->SetLayer(c.layer);
        EXPECT_EQ(Pixel(80, 60), c.centre) << "flash on layer " << c.layer;
    }
}

// Floating text shows through walls but stays under the first-person layer.
TEST_F(RendererTest, WorldTextShowsOverWallsButUnderTheWeapon) {
    RenderSettings::Current().skyEnabled = false;
    Box({0, 0, 0}, Unlit({0, 1, 0, 1}), {8, 8, 0.2f});
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({0, 0, 1});  // behind the wall
    auto* text = label->AddComponent<WorldText>();
    text->text = "MMMM";
    text->height = 1.5f;
    text->color = {1, 1, 0, 1};
    // In front of the text's left end.
    GameObject* weapon = Box({-1.5f, 0, -2}, Unlit({1, 0, 0, 1}), {1.5f, 3, 0.5f});
    weapon->SetLayer(kFirstPersonLayer);
    const auto yellow = [&](int x0, int x1) {
        int w = 0;
        const std::vector<uint8_t> rgba = frame_pixels::DrawAndRead(*renderer_, &w);
        int n = 0;
        for (int y = 45; y < 75; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                n += p[0] > 200 && p[1] > 200 && p[2] < 60;
            }
        return n;
    };
    EXPECT_EQ(yellow(38, 52), 0) << "under the weapon";
    EXPECT_GT(yellow(60, 120), 40) << "over the wall";
    weapon->SetActive(false);
    EXPECT_GT(yellow(38, 52), 10) << "where the weapon was";
}

TEST_F(RendererTest, BatchesByMaterialAndCullsOutsideTheView) {
    RenderSettings::Current().skyEnabled = false;
    auto shared = Unlit({1, 1, 1, 1});
    auto mesh = Mesh::Box(glm::vec3(0.2f));
    auto place = [&](glm::vec3 p, std::shared_ptr<Material> m) {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetPosition(p);
        go->AddComponent<MeshRenderer>(mesh, m);
    };
    for (int i = 0; i < 50; ++i)
        place({float(i % 10) * 0.3f - 1.5f, float(i / 10) * 0.3f - 0.6f, 2}, shared);
    for (int i = 0; i < 10; ++i) place({0, 0, -10.f - float(i)}, shared);  // behind the camera
    for (int i = 0; i < 5; ++i) place({100.f + float(i), 0, 0}, shared);   // far to the side
    renderer_->DrawFrame();
    EXPECT_EQ(renderer_->stats().objectsDrawn, 50);
    EXPECT_EQ(renderer_->stats().objectsCulled, 15);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);

    place({0, 0, 3}, Unlit({1, 0, 0, 1}));
    renderer_->DrawFrame();
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

// Props are built with a fresh material and mesh each; alike ones still share one draw, and a
// mesh edited afterwards leaves its batch.
TEST_F(RendererTest, LookAlikeMaterialsAndEqualMeshesShareADraw) {
    RenderSettings::Current().skyEnabled = false;
    camera_->backgroundColor = {0, 0, 0, 1};
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 20; ++i)
        cubes.push_back(Box({float(i % 10) * 0.3f - 1.5f, float(i / 10) * 0.4f - 1.f, 2},
                            Unlit({1, 1, 1, 1}), glm::vec3(0.2f)));
    renderer_->DrawFrame();
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().objectsDrawn, 20);
    // Each instance is drawn at its own place.
    EXPECT_EQ(Pixel(58, 75), glm::ivec4(255, 255, 255, 255));  // the first cube
    EXPECT_EQ(Pixel(98, 69), glm::ivec4(255, 255, 255, 255));  // the last one
    EXPECT_EQ(Pixel(80, 100), glm::ivec4(0, 0, 0, 255));

    Box({0, 1, 2}, Unlit({1, 0, 0, 1}), glm::vec3(0.2f));      // another colour
    Box({0.5f, 1, 2}, Unlit({1, 1, 1, 1}), glm::vec3(0.25f));  // another size
    renderer_->DrawFrame();
    EXPECT_EQ(renderer_->stats().drawCalls, 3);

    auto& mesh = *cubes[0]->GetComponent<MeshRenderer>()->mesh;
    for (auto& v : mesh.vertices) v.position *= 1.5f;
    mesh.RecalculateBounds();
    mesh.MarkChanged();
    renderer_->DrawFrame();
    EXPECT_EQ(renderer_->stats().drawCalls, 4);
    EXPECT_EQ(renderer_->stats().objectsDrawn, 22);
}

// Merged batches (for rasterizers that run each instance as a draw) put the same picture on
// screen as instances do, in fewer draws: lit meshes under a turned, stretched parent, several
// shapes of one look, a look drawn once, the first-person layer and a blended pane, frame after
// frame while a piece moves.
TEST_F(RendererTest, MergedBatchesDrawWhatInstancesDraw) {
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetPosition({0.2f, -0.1f, 1});
    rig->transform()->SetLocalEulerAngles({20, 35, 10});
    rig->transform()->SetLocalScale({1.2f, 0.8f, 1});
    auto clay = Material::Create({0.8f, 0.5f, 0.3f, 1});
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("Piece", rig->transform());
        go->transform()->SetLocalPosition(
            {float(i % 4) * 0.6f - 0.9f, float(i / 4) * 0.6f - 0.6f, 0});
        go->transform()->SetLocalEulerAngles({float(i) * 15.f, float(i) * 25.f, 0});
        go->AddComponent<MeshRenderer>(i % 3 ? Mesh::Box(glm::vec3(0.35f)) : Mesh::Sphere(0.2f),
                                       i % 2 ? clay : Material::Create({0.8f, 0.5f, 0.3f, 1}));
        pieces.push_back(go);
    }
    Box({0, -1.2f, 2}, Material::Create({0.2f, 0.6f, 0.3f, 1}), {6, 0.2f, 6});
    Box({0.6f, -0.5f, -3.5f}, Material::Create({0.3f, 0.3f, 0.9f, 1}), glm::vec3(0.3f))
        ->SetLayer(kFirstPersonLayer);
    Box({0.7f, -0.4f, -3.6f}, Material::Create({0.3f, 0.3f, 0.9f, 1}), glm::vec3(0.2f))
        ->SetLayer(kFirstPersonLayer);
    Box({-0.3f, 0.2f, -1}, Glass(), glm::vec3(0.8f));

    for (int frame = 0; frame < 3; ++frame) {
        pieces[5]->transform()->SetLocalPosition({0.1f * float(frame), 0.2f, -0.3f});
        renderer_->SetMergeBatches(false);
        const std::vector<uint8_t> instanced = frame_pixels::DrawAndRead(*renderer_);
        const Renderer::Stats plain = renderer_->stats();
        renderer_->SetMergeBatches(true);
        const std::vector<uint8_t> merged = frame_pixels::DrawAndRead(*renderer_);
        EXPECT_LT(renderer_->stats().drawCalls, plain.drawCalls) << "frame " << frame;
        EXPECT_EQ(renderer_->stats().objectsDrawn, plain.objectsDrawn) << "frame " << frame;
        EXPECT_EQ(renderer_->stats().meshTriangles, plain.meshTriangles) << "frame " << frame;
        // Vertices moved on the CPU may round apart from the GPU's: an edge pixel here and there.
        EXPECT_LE(frame_pixels::DifferingPixels(instanced, merged, 2), 20) << "frame " << frame;
    }
}

// A material with a surface shows its pattern over its colour on both draw paths; one without
// stays flat (the texture is read only where a material asks for it).
TEST_F(RendererTest, SurfacesShowTheirPatternOnBothPathsAndOnlyWhereAsked) {
    RenderSettings::Current().skyEnabled = false;
    auto textured = Unlit({0.6f, 0.6f, 0.6f, 1});
    textured->surface = Surface::Brick;
    textured->tileMetres = 0.8f;
    Box({0, 0, 0}, textured, {3.f, 2.4f, 0.5f});
    Box({0, -2.2f, 1}, textured, {3.f, 0.5f, 0.5f});  // a second of the look, to merge
    auto spread = [](const std::vector<uint8_t>& rgba, int w, int x0, int x1) {
        int lo = 255, hi = 0;
        for (int y = 40; y < 80; ++y)
            for (int x = x0; x < x1; ++x) {
                const int v = rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        return hi - lo;
    };
    int w = 0;
    renderer_->SetMergeBatches(false);
    const std::vector<uint8_t> instanced = frame_pixels::DrawAndRead(*renderer_, &w);
    EXPECT_GT(spread(instanced, w, 60, 100), 20) << "the bricks show";
    renderer_->SetMergeBatches(true);
    const std::vector<uint8_t> merged = frame_pixels::DrawAndRead(*renderer_, &w);
    EXPECT_LE(frame_pixels::DifferingPixels(instanced, merged, 3), 20);
    textured->surface = Surface::None;
    const std::vector<uint8_t> flat = frame_pixels::DrawAndRead(*renderer_, &w);
    EXPECT_LE(spread(flat, w, 60, 100), 2) << "no pattern without a surface";
}

// A round mesh only a few pixels across draws its coarse stand-in; up close, the full mesh.
TEST_F(RendererTest, FarRoundMeshesDrawTheirCoarseStandIn) {
    RenderSettings::Current().skyEnabled = false;
    camera_->backgroundColor = {0, 0, 0, 1};
    auto mesh = Mesh::Sphere(2.f, 16, 10);
    ASSERT_NE(mesh->Coarse(), nullptr);
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<MeshRenderer>(mesh, Unlit({1, 0, 0, 1}));
    struct Case {
        float z;  // the camera is 5 m behind the origin
        const Mesh* drawn;
    };
    for (const Case& c :
         {Case{5.f, mesh.get()}, Case{45.f, mesh->Coarse()}, Case{5.f, mesh.get()}}) {
        ball->transform()->SetPosition({0, 0, c.z});
        EXPECT_EQ(Pixel(80, 60), glm::ivec4(255, 0, 0, 255)) << c.z;
        EXPECT_EQ(renderer_->stats().meshTriangles, int(c.drawn->indices.size() / 3)) << c.z;
    }
}

TEST_F(RendererTest, TransparentMaterialsBlendOverWhatIsBehind) {
    RenderSettings::Current().skyEnabled = false;
    camera_->backgroundColor = {0, 0, 0, 1};
    Box({0, 0, 0}, Glass());
    const glm::ivec4 p = Pixel(80, 60);
    EXPECT_NEAR(p.x, 128, 3);
    EXPECT_NEAR(p.y, 128, 3);
}

// A particle is never drawn larger than its system's share of the screen height, so a puff at
// the eye cannot cover the screen; one nearer than the near plane is not drawn at all.
TEST_F(RendererTest, ParticlesNearTheEyeAreCappedOnScreen) {
    RenderSettings::Current().skyEnabled = false;
    camera_->backgroundColor = {0, 0, 0, 1};
    struct Case {
        const char* what;
        float ahead, size;
        int fewest, most;  // lit pixels of the 160 × 120 frame
    };
    const Case cases[] = {
        {"huge, half a metre ahead", 0.5f, 10.f, 400, 60 * 60},
        {"in front of the near plane", 0.05f, 10.f, 0, 0},
        {"small and far", 10.f, 0.5f, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Puff");
        go->transform()->SetPosition({0, 0, -5.f + c.ahead});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->shapeRadius = 0.f;
        ps->startSpeed = 0.f;
        ps->startSize = c.size;
        ps->endSizeMultiplier = 1.f;
        ps->startColor = ps->endColor = {1, 1, 1, 1};
        ps->Emit(1);
        const std::vector<uint8_t> rgba = frame_pixels::DrawAndRead(*renderer_);
        int lit = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) lit += rgba[i] > 128;
        EXPECT_GE(lit, c.fewest);
        EXPECT_LE(lit, c.most);
        ps->Clear();
    }
}

TEST_F(RendererTest, ScreenshotsRoundTripThroughPng) {
    Box({0, 0, 0}, Unlit({1, 0, 0, 1}));
    const std::string path = ::testing::TempDir() + "/render_shot.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(path, w, h, rgba));
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(rgba[(60 * 160 + 80) * 4], 255);
    EXPECT_FALSE(renderer_->SaveScreenshot("/nonexistent-dir/shot.png"));
    std::filesystem::remove(path);
}

TEST(NullRenderer, KeepsStateAndDrawsNothing) {
    Application::ResetForTests();
    Engine engine{EngineOptions{}};
    Renderer renderer;  // no window: headless
    engine.AddSystem(&renderer);
    TestDriver driver(engine);
    GameObject* go = GameObject::Create("Box");
    auto* mr = go->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create({1, 0, 0, 1}));
    GameObject::Create("Cam")->AddComponent<Camera>();
    driver.Step(3);
    EXPECT_FALSE(renderer.HasGL());
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    EXPECT_EQ(mr->material->color, glm::vec4(1, 0, 0, 1));
    std::vector<uint8_t> px;
    int w, h;
    EXPECT_FALSE(renderer.ReadPixels(px, w, h));
    EXPECT_FALSE(renderer.SaveScreenshot(::testing::TempDir() + "/none.png"));
    EXPECT_TRUE(driver.LogContains("no screenshot"));
    engine.Shutdown();
}

// The shipped binary's demo: sky at the top, the title's yellow text where the title sits.
TEST(DemoScreenshot, ShowsSkyAndTitleText) {
    const std::string exe = std::string(BP_BIN_DIR) + "/breachpoint";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "breachpoint is not built in " << BP_BIN_DIR;
    const std::string dir = ::testing::TempDir() + "/demo_shot";
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/demo.png";
    std::filesystem::remove(png);
    const std::string cmd = exe + " --headless --demo --screenshot " + png + " --data-dir " + dir +
                            " > " + dir + "/log.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(png, w, h, rgba));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto at = [&](int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const glm::ivec3 sky = at(640, 4);
    EXPECT_GT(sky.z, sky.x + 40) << "top centre should be sky blue";
    EXPECT_GT(sky.z, 180);
    auto yellowIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::ivec3 c = at(x, y);
                if (c.x > 200 && c.y > 170 && c.z < 90) ++n;
            }
        return n;
    };
    // The title is anchored top-left: 40 canvas units in, 88 high, at a 2/3 scale.
    EXPECT_GT(yellowIn(26, 26, 480, 100), 2000);
    EXPECT_EQ(yellowIn(520, 0, 1100, 100), 0);
}

}  // namespace
