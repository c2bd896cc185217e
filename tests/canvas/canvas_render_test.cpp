#include <gtest/gtest.h>

#include "canvas_kit.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/mask.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

using namespace platform;
using canvas_kit::Node;

namespace {

// The canvas drawn through the renderer on a 320 × 180 off-screen surface, one unit a pixel.
class CanvasPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        Application::ResetForTests();
        if (!window_.Open({.width = 320, .height = 180, .offscreen = true, .vsync = false}))
            GTEST_SKIP() << "no off-screen GL surface on this machine";
        renderer_ = std::make_unique<Renderer>(&window_);
        canvas_ = std::make_unique<CanvasSystem>(renderer_.get());
        engine_.AddSystem(renderer_.get());
        engine_.AddSystem(canvas_.get());
        GameObject* go = GameObject::Create("UI");
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->referenceResolution = {320, 180};
        root_ = go->transform();
    }
    void TearDown() override {
        engine_.Shutdown();
        canvas_.reset();
        renderer_.reset();
    }
    // Pixel at (x, y) with the origin at the lower-left, like the canvas.
    glm::ivec3 At(int x, int y) const {
        const uint8_t* p = &pixels_[(size_t(179 - y) * 320 + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void Draw() {
        engine_.Step();
        int w, h;
        renderer_->ReadPixels(pixels_, w, h);
    }
    int Count(int x0, int y0, int x1, int y1, glm::ivec3 colour) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (glm::all(glm::lessThan(glm::abs(At(x, y) - colour), glm::ivec3(40)))) ++n;
        return n;
    }

    Engine engine_{EngineOptions{}};
    Window window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<CanvasSystem> canvas_;
    Transform* root_ = nullptr;
    std::vector<uint8_t> pixels_;
};

TEST_F(CanvasPixels, ImagesTextMasksAndGroupAlphaReachTheScreen) {
    auto* bar = Node("Bar", root_, {10, 10}, {100, 20})->gameObject()->AddComponent<Image>();
    bar->color = {1, 0, 0, 1};
    bar->type = Image::Type::Filled;
    bar->SetFillAmount(0.5f);
    auto* label = Node("Label", root_, {150, 100}, {160, 60})->gameObject()->AddComponent<Text>();
    label->text = "HELLO";
    label->fontSize = 40;
    label->color = {1, 1, 0, 1};
    RectTransform* view = Node("View", root_, {10, 100}, {40, 40});
    view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    view->gameObject()->AddComponent<Image>();
    auto* inside =
        Node("Big", view->transform(), {-20, -20}, {200, 200})->gameObject()->AddComponent<Image>();
    inside->color = {0, 0, 1, 1};
    Draw();

    EXPECT_EQ(At(30, 20), glm::ivec3(255, 0, 0));              // filled half
    EXPECT_EQ(At(90, 20), glm::ivec3(0, 0, 0));                // empty half
    EXPECT_GT(Count(150, 100, 310, 160, {255, 255, 0}), 300);  // the label's glyphs
    EXPECT_EQ(Count(0, 60, 140, 100, {255, 255, 0}), 0);
    EXPECT_EQ(At(30, 120), glm::ivec3(0, 0, 255));  // inside the mask
    EXPECT_EQ(At(80, 120), glm::ivec3(0, 0, 0));    // clipped by it
    EXPECT_EQ(At(30, 150), glm::ivec3(0, 0, 0));

    label->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.f;
    Draw();
    EXPECT_EQ(Count(150, 100, 310, 160, {255, 255, 0}), 0);
}

// Panels and labels draw in a few calls (solid shapes apart from text), but whatever overlaps
// keeps the order of the tree: a panel laid over a label still hides it.
TEST_F(CanvasPixels, FewDrawsKeepTheOrderOfWhatOverlaps) {
    auto panel = [&](const char* name, glm::vec2 pos, glm::vec2 size, glm::vec4 colour) {
        Node(name, root_, pos, size)->gameObject()->AddComponent<Image>()->color = colour;
    };
    auto label = [&](const char* name, glm::vec2 pos, glm::vec4 colour) {
        auto* t = Node(name, root_, pos, {140, 60})->gameObject()->AddComponent<Text>();
        t->text = "MMMM";
        t->fontSize = 44;
        t->color = colour;
    };
    panel("A", {10, 10}, {140, 60}, {1, 0, 0, 1});
    label("OnA", {10, 10}, {1, 1, 0, 1});
    panel("B", {170, 10}, {140, 60}, {0, 1, 0, 1});  // apart from the first label
    label("OnB", {170, 10}, {1, 1, 1, 1});
    panel("Cover", {10, 10}, {70, 60}, {0, 0, 1, 1});  // over the first label's left half
    Draw();

    // Both panels, then both labels, then the cover: three draws for five elements.
    EXPECT_EQ(renderer_->stats().drawCalls, 3);
    EXPECT_EQ(Count(10, 10, 80, 70, {255, 255, 0}), 0) << "the cover hides the label";
    EXPECT_GT(Count(10, 10, 80, 70, {0, 0, 255}), 4000);
    EXPECT_GT(Count(80, 10, 150, 70, {255, 255, 0}), 200) << "the label shows beside it";
    EXPECT_GT(Count(80, 10, 150, 70, {255, 0, 0}), 1000);
    EXPECT_GT(Count(170, 10, 310, 70, {255, 255, 255}), 300) << "the label over its panel";
    EXPECT_GT(Count(170, 10, 310, 70, {0, 255, 0}), 3000);
}

// The canvas draws at the window's resolution whatever the world's: over a world of one
// colour the frame is the same at every render scale, to the pixel; a box of the world stays
// where it was, within the target's coarser pixels, and a button over it is hit where it is
// drawn.
TEST_F(CanvasPixels, TheCanvasIsTheSameAtEveryRenderScaleAndTheWorldStaysInPlace) {
    RenderSettings::Reset();
    RenderSettings::Current().skyTop = RenderSettings::Current().skyHorizon =
        RenderSettings::Current().skyBottom = {0.2f, 0.4f, 0.6f};
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -5});
    auto* opaque = Node("Opaque", root_, {10, 10}, {100, 40})->gameObject()->AddComponent<Image>();
    opaque->color = {0.9f, 0.5f, 0.1f, 1.f};
    auto* glass = Node("Glass", root_, {60, 30}, {120, 60})->gameObject()->AddComponent<Image>();
    glass->color = {1.f, 1.f, 1.f, 0.4f};
    glass->sprite = Sprite::RoundedRect(12.f);
    auto* label = Node("Label", root_, {190, 120}, {120, 50})->gameObject()->AddComponent<Text>();
    label->text = "HUD 42";
    label->fontSize = 30;
    RectTransform* button = Node("Button", root_, {200, 20}, {60, 40});
    button->gameObject()->AddComponent<Image>()->color = {0.2f, 0.8f, 0.3f, 1.f};
    button->gameObject()->AddComponent<Button>();

    Draw();
    const std::vector<uint8_t> full = pixels_;
    for (float scale : {0.75f, 0.6f, 0.5f}) {
        SCOPED_TRACE(scale);
        renderer_->ForceRenderScale(scale);
        Draw();
        EXPECT_EQ(renderer_->stats().worldWidth, int(std::lround(320.f * scale)));
        EXPECT_TRUE(pixels_ == full);
        EXPECT_EQ(canvas_->RaycastTop({230.f, 40.f}), button->gameObject());
    }

    // A box of the world: its edges move by less than one pixel of the smallest target.
    GameObject* box = GameObject::Create("Box");
    auto red = Material::Create({1.f, 0.f, 0.f, 1.f});
    red->unlit = true;
    box->AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(1.f)), red);
    auto edges = [&] {
        int lo = 320, hi = -1;
        for (int x = 0; x < 320; ++x)
            if (At(x, 90) == glm::ivec3(255, 0, 0)) lo = std::min(lo, x), hi = std::max(hi, x);
        return glm::ivec2(lo, hi);
    };
    renderer_->ForceRenderScale(1.f);
    Draw();
    const glm::ivec2 at1 = edges();
    ASSERT_GT(at1.y - at1.x, 20);
    renderer_->ForceRenderScale(0.5f);
    Draw();
    const glm::ivec2 atHalf = edges();
    EXPECT_LE(std::abs(atHalf.x - at1.x), 2);
    EXPECT_LE(std::abs(atHalf.y - at1.y), 2);
}

}  // namespace
