/*
 * Pushes SDL events into the queue, lets an off-screen window poll them, and compares the platform
 * events, the application state and the pads that result. What PollEvents translates is read from
 * PlatformEvents::Frame after the next BeginFrame, so those calls have to come in that order. The
 * SDL queue and the application state belong to the whole process; each test therefore resets the
 * application and starts an engine before it opens its window.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

    // SDL copies the event into its queue, so one variable can be reused. It is cleared before
    // each use because SDL_Event is a union, and fields of the previous event would show through
    // in the next.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;  // not pressed: the mouse's hover, no finger goes down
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

    // Steps past whatever was posted earlier, so that the frame read below holds just the events
    // of this poll.
    PlatformEvents::BeginFrame();
    window.PollEvents();
    PlatformEvents::BeginFrame();
    const auto& ev = PlatformEvents::Frame();
    // Five events go in and six come out, because the left press is reported twice: as a mouse
    // button and as finger 0 going down.
    ASSERT_EQ(ev.size(), 6u);
    using K = PlatformEvent::Kind;
    EXPECT_EQ(ev[0].kind, K::FingerMove);
    EXPECT_FLOAT_EQ(ev[0].x, 5.f);
    EXPECT_EQ(ev[1].kind, K::MouseButtonDown);
    EXPECT_EQ(ev[1].id, 0);
    EXPECT_EQ(ev[2].kind, K::FingerDown);
    EXPECT_EQ(ev[2].id, 0);
    EXPECT_FLOAT_EQ(ev[2].x, 10.f);
    EXPECT_EQ(ev[3].kind, K::FingerMove);
    EXPECT_FLOAT_EQ(ev[3].y, 40.f);
    EXPECT_EQ(ev[4].kind, K::FingerDown);
    EXPECT_NE(ev[4].id, 0);
    // SDL gives touch positions as fractions of the window: 0.5 of 200 is 100, and 0.25 of 100 is
    // 25.
    EXPECT_FLOAT_EQ(ev[4].x, 100.f);
    EXPECT_FLOAT_EQ(ev[4].y, 25.f);
    EXPECT_EQ(ev[5].kind, K::KeyDown);
    EXPECT_EQ(ev[5].id, SDLK_SPACE);

    e = {};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    push(e);
    // Pausing and quitting take effect during the poll itself; unlike input they need no
    // BeginFrame.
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
    // The quit flag is static and would otherwise still be set for the next test.
    Application::ResetForTests();
    engine.Shutdown();
}

// Captured for mouse look, the mouse is no finger: its movement and buttons come as they are,
// and a left button held as a finger when the capture starts is cancelled, not clicked.
TEST(Window, TheCapturedMouseReportsItsMovementAndButtonsButNoFinger) {
    Application::ResetForTests();
    Engine engine{EngineOptions{}};
    Window window;
    if (!window.Open({.width = 200, .height = 100, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface on this machine";
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    push(e);
    // The press has to be a finger already down before the capture starts. The BeginFrame after it
    // moves the press into a frame of its own, so it is not in the list checked below.
    window.PollEvents();
    PlatformEvents::BeginFrame();
    // The held finger is cancelled right here, which is why the cancel comes ahead of the movement
    // polled later.
    window.SetMouseCaptured(true);
    EXPECT_TRUE(window.IsMouseCaptured());
    e = {};
    e.type = SDL_MOUSEMOTION;
    // A captured mouse reports relative movement, so only xrel and yrel are filled in.
    e.motion.xrel = 7;
    e.motion.yrel = -3;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    window.PollEvents();
    PlatformEvents::BeginFrame();
    using K = PlatformEvent::Kind;
    std::vector<std::pair<K, int64_t>> got;
    for (const PlatformEvent& p : PlatformEvents::Frame()) got.emplace_back(p.kind, p.id);
    // The left release appears as a button alone, with no FingerUp that could count as a click.
    // Button ids start at 0 for the left, which makes the right one 2, while SDL counts them from
    // 1.
    const std::vector<std::pair<K, int64_t>> want = {{K::FingerCancel, 0},
                                                     {K::MouseMotion, 0},
                                                     {K::MouseButtonUp, 0},
                                                     {K::MouseButtonDown, 2},
                                                     {K::FocusLost, 0}};
    EXPECT_EQ(got, want);
    // Entry 1 is the movement; its x and y carry the distance moved and not a position.
    EXPECT_FLOAT_EQ(PlatformEvents::Frame()[1].x, 7.f);
    EXPECT_FLOAT_EQ(PlatformEvents::Frame()[1].y, -3.f);
    window.SetMouseCaptured(false);
    EXPECT_FALSE(window.IsMouseCaptured());
    engine.Shutdown();
}

// The game's haptics reach a connected pad's motors; with none connected there is nothing to
// rumble.
TEST(Window, RumblesTheConnectedPads) {
    Application::ResetForTests();
    Engine engine{EngineOptions{}};
    Window window;
    if (!window.Open({.width = 200, .height = 100, .offscreen = true, .vsync = false}))
        GTEST_SKIP() << "no off-screen GL surface on this machine";
    EXPECT_FALSE(window.RumblePads(1.f, 1.f, 100));
    // The Rumble callback is a plain C function pointer, so its lambda can capture nothing and has
    // to write to statics.
    static Uint16 low = 0, high = 0;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.Rumble = [](void*, Uint16 l, Uint16 h) {
        low = l;
        high = h;
        return 0;
    };
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual pads: " << SDL_GetError();
    // Pumping lets SDL notice the new device and queue its arrival; the poll that follows then
    // opens the pad.
    SDL_PumpEvents();
    window.PollEvents();
    ASSERT_EQ(window.padCount(), 1) << "the window opens a pad as it connects";
    EXPECT_TRUE(window.RumblePads(0.5f, 1.f, 200));
    // Strengths from 0 to 1 are scaled to 16 bits and rounded: 0.5 * 65535 is 32767.5, which
    // becomes 32768, and 1 becomes 65535.
    EXPECT_EQ(low, 32768);
    EXPECT_EQ(high, 65535);
    SDL_JoystickDetachVirtual(device);
    // Removal takes the same route as arrival, and the poll drops the pad from the count.
    SDL_PumpEvents();
    window.PollEvents();
    EXPECT_EQ(window.padCount(), 0);
    engine.Shutdown();
}

}  // namespace
