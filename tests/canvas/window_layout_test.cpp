#include <gtest/gtest.h>

// F11 goes through the window as a real SDL key event.
#include <SDL2/SDL.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

using namespace platform;

namespace {

// Full screen and back with F11, then a resize: on the frame after each, the screen, a canvas
// and a rect stretched over it have the window's drawable size.
TEST(WindowLayout, CanvasesFollowTheDrawableSizeThroughFullScreenAndResizes) {
    Application::ResetForTests();
    Engine engine{EngineOptions{}};
    Window window;
    if (!window.Open({.width = 640, .height = 480, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface on this machine";
    // SDL applies full screen only to a shown window; the off-screen driver shows nothing.
    SDL_ShowWindow(SDL_GL_GetCurrentWindow());
    CanvasSystem canvases;
    engine.AddSystem(&window);
    engine.AddSystem(&canvases);
    TestDriver driver(engine);

    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.f;
    GameObject* fill = GameObject::Create("Fill", root->transform());
    fill->AddComponent<RectTransform>()->Stretch();

    auto check = [&](const char* step) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &w, &h);
        EXPECT_EQ(Screen::width(), w) << step;
        EXPECT_EQ(Screen::height(), h) << step;
        EXPECT_EQ(window.width(), w) << step;
        EXPECT_FLOAT_EQ(canvas->size().y, 1080.f) << step;
        EXPECT_NEAR(canvas->size().x, 1080.f * float(w) / float(h), 0.01f) << step;
        glm::vec3 c[4];
        fill->GetComponent<RectTransform>()->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, 0.f, 0.01f) << step;
        EXPECT_NEAR(c[2].x, float(w), 0.01f) << step;
        EXPECT_NEAR(c[2].y, float(h), 0.01f) << step;
        return glm::ivec2(w, h);
    };
    auto f11 = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        driver.Step();  // the toggle
        driver.Step();  // the next frame's layout
    };

    driver.Step();
    EXPECT_EQ(check("windowed"), glm::ivec2(640, 480));
    f11();
    EXPECT_TRUE(window.IsFullscreen());
    const glm::ivec2 full = check("full screen");
    EXPECT_NE(full, glm::ivec2(640, 480)) << "full screen takes the display";
    f11();
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(check("back from full screen"), glm::ivec2(640, 480));
    window.SetSize(800, 800);
    driver.Step();
    EXPECT_EQ(check("resized"), glm::ivec2(800, 800));

    engine.Shutdown();
    engine.RemoveSystem(&canvases);
    engine.RemoveSystem(&window);
    window.Close();
    Application::ResetForTests();
}

}  // namespace
