#include <gtest/gtest.h>

// The test feeds real SDL events through the window to check how they are translated.
#include <SDL2/SDL.h>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_events.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

using namespace platform;

namespace {

TEST(Window, TranslatesSdlEventsIntoPlatformEvents) {
    Application::ResetForTests();
    Engine engine{EngineOptions{}};
    Window window;
    if (!window.Open({.width = 200, .height = 100, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface on this machine";
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);

    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // not pressed: no finger
    e.motion.x = 5;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 40;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 0;  // touch finger 0 must not collide with the mouse
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);

    PlatformEvents::BeginFrame();
    window.PollEvents();
    PlatformEvents::BeginFrame();
    const auto& ev = PlatformEvents::Frame();
    ASSERT_EQ(ev.size(), 4u);
    using K = PlatformEvent::Kind;
    EXPECT_EQ(ev[0].kind, K::FingerDown);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_FLOAT_EQ(ev[0].x, 10.f);
    EXPECT_EQ(ev[1].kind, K::FingerMove);
    EXPECT_FLOAT_EQ(ev[1].y, 40.f);
    EXPECT_EQ(ev[2].kind, K::FingerDown);
    EXPECT_NE(ev[2].id, 0);
    EXPECT_FLOAT_EQ(ev[2].x, 100.f);
    EXPECT_FLOAT_EQ(ev[2].y, 25.f);
    EXPECT_EQ(ev[3].kind, K::KeyDown);
    EXPECT_EQ(ev[3].id, SDLK_SPACE);

    e = {};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    push(e);
    window.PollEvents();
    EXPECT_TRUE(Application::isPaused());
    e = {};
    e.type = SDL_APP_DIDENTERFOREGROUND;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);
    window.PollEvents();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isQuitting());
    Application::ResetForTests();
    engine.Shutdown();
}

}  // namespace
