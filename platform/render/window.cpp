#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BP_HAVE_X11)
#include <X11/Xlib.h>
#endif

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/platform_events.h"
#include "platform/render/screen.h"

namespace platform {

namespace {
Window* g_current = nullptr;
// SDL numbers touch fingers from 0; ours start at 1 because the mouse is finger 0.
int64_t FingerId(SDL_FingerID id) {
    return int64_t(id) + 1;
}

// The size of what is drawn into, pixels. Without a window manager X11 ignores the full-screen
// request while SDL goes on reporting the display's size, so on X11 the server is asked.
void DrawableSize(SDL_Window* w, int& width, int& height) {
    SDL_GL_GetDrawableSize(w, &width, &height);
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BP_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes a;
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a) && a.width > 0 &&
            a.height > 0) {
            width = a.width;
            height = a.height;
        }
    }
#endif
}

// Pixels per inch of the display the window is on; 0 when the platform does not know.
float DisplayDpi(SDL_Window* w) {
    float diagonal = 0.f;
    const int display = SDL_GetWindowDisplayIndex(w);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0.f;
    return diagonal > 0.f ? diagonal : 0.f;
}
}  // namespace

Window::Window() = default;
Window::~Window() {
    Close();
}
Window* Window::Current() {
    return g_current;
}

bool Window::Open(const WindowOptions& options) {
    Close();
    options_ = options;
    if (options.offscreen && !SDL_getenv("SDL_VIDEODRIVER"))
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The game is laid out for landscape; on a phone the screen turns only between the two.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0 &&
        SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL video failed: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::Error(std::string("Window: no OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(w, ctx);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    window_ = w;
    context_ = ctx;
    fullscreen_ = options.fullscreen;
    windowedWidth_ = options.width;
    windowedHeight_ = options.height;
    width_ = options.width;
    height_ = options.height;
    SyncDisplay();
    g_current = this;
    return true;
}

void Window::Close() {
    if (!window_) return;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    window_ = context_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    auto* w = static_cast<SDL_Window*>(window_);
    if (fullscreen) SDL_GetWindowSize(w, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = fullscreen;
    // Some window managers (and no window manager) leave the window at the display's size on
    // the way back; asking for the old size again puts it where the player left it.
    if (!fullscreen) SDL_SetWindowSize(w, windowedWidth_, windowedHeight_);
    SyncDisplay();
}

void Window::SetSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    if (fullscreen_) SetFullscreen(false);
    SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height);
    SyncDisplay();
}

void Window::SyncDisplay() {
    auto* w = static_cast<SDL_Window*>(window_);
    int dw = 0, dh = 0;
    DrawableSize(w, dw, dh);
    if (dw > 0 && dh > 0) {
        width_ = dw;
        height_ = dh;
    }
    Screen::SetSize(width_, height_);
    // SDL's figure is per window point; the layouts want it per drawable pixel. A display that
    // reports none leaves what the owner set.
    int pw = 0, ph = 0;
    SDL_GetWindowSize(w, &pw, &ph);
    if (const float dpi = DisplayDpi(w); dpi > 0.f)
        Screen::SetDpi(pw > 0 ? dpi * float(width_) / float(pw) : dpi);
}

void Window::Present() {
    if (window_ && !options_.offscreen) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void Window::PollEvents() {
    if (!window_) return;
    SDL_Event e;
    auto push = [](PlatformEvent::Kind k, int64_t id, float x, float y) {
        PlatformEvents::Push({k, id, x, y});
    };
    // A resize, a full-screen toggle or a move to another display shows in the size and the
    // density read here, before this frame's fingers are placed and its canvases laid out.
    SDL_PumpEvents();
    SyncDisplay();
    // Mouse positions come in window points; fingers and the canvas use drawable pixels.
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &pointsW, &pointsH);
    const float sx = pointsW > 0 ? float(width_) / float(pointsW) : 1.f;
    const float sy = pointsH > 0 ? float(height_) / float(pointsH) : 1.f;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Application::SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::SetPaused(false);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    Application::SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (Application::isPaused()) Application::SetPaused(false);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
                    rightMouseDown_ = true;
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                mouseDown_ = true;
                push(PlatformEvent::Kind::FingerDown, 0, float(e.button.x) * sx,
                     float(e.button.y) * sy);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouseX_ = float(e.motion.x) * sx;
                mouseY_ = float(e.motion.y) * sy;
                if (!mouseDown_) break;
                push(PlatformEvent::Kind::FingerMove, 0, float(e.motion.x) * sx,
                     float(e.motion.y) * sy);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT)
                    rightMouseDown_ = false;
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                    !mouseDown_)
                    break;
                mouseDown_ = false;
                push(PlatformEvent::Kind::FingerUp, 0, float(e.button.x) * sx,
                     float(e.button.y) * sy);
                break;
            case SDL_MOUSEWHEEL:
                push(PlatformEvent::Kind::MouseWheel, 0, float(e.wheel.x), float(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
                push(PlatformEvent::Kind::FingerDown, FingerId(e.tfinger.fingerId),
                     e.tfinger.x * float(width_), e.tfinger.y * float(height_));
                break;
            case SDL_FINGERMOTION:
                push(PlatformEvent::Kind::FingerMove, FingerId(e.tfinger.fingerId),
                     e.tfinger.x * float(width_), e.tfinger.y * float(height_));
                break;
            case SDL_FINGERUP:
                push(PlatformEvent::Kind::FingerUp, FingerId(e.tfinger.fingerId),
                     e.tfinger.x * float(width_), e.tfinger.y * float(height_));
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                push(PlatformEvent::Kind::KeyDown, e.key.keysym.sym, 0, 0);
                break;
            case SDL_KEYUP:
                push(PlatformEvent::Kind::KeyUp, e.key.keysym.sym, 0, 0);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                SDL_GameControllerOpen(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                push(PlatformEvent::Kind::PadButtonDown, e.cbutton.button, 0, 0);
                break;
            case SDL_CONTROLLERBUTTONUP:
                push(PlatformEvent::Kind::PadButtonUp, e.cbutton.button, 0, 0);
                break;
            case SDL_CONTROLLERAXISMOTION:
                push(PlatformEvent::Kind::PadAxis, e.caxis.axis, float(e.caxis.value) / 32767.f, 0);
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
