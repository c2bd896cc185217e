#include "platform/render/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BP_HAVE_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/platform_events.h"
#include "platform/render/screen.h"

namespace platform {

namespace {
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

// SDL numbers the buttons from 1 (left, middle, right, then side buttons); events carry them from
// 0.
int64_t MouseButtonId(uint8_t sdlButton) {
    return int64_t(sdlButton) - 1;
}
uint16_t Motor(float strength) {
    return uint16_t(std::clamp(strength, 0.f, 1.f) * 65535.f + 0.5f);
}

using Kind = PlatformEvent::Kind;

void Push(Kind k, int64_t id, float x, float y) {
    PlatformEvents::Push({k, id, x, y});
}

// Drawable pixels a window point, across and down: mouse positions come in window points,
// fingers and the canvas use drawable pixels.
glm::vec2 PixelsPerPoint(SDL_Window* w, int width, int height) {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(w, &pointsW, &pointsH);
    return {pointsW > 0 ? float(width) / float(pointsW) : 1.f,
            pointsH > 0 ? float(height) / float(pointsH) : 1.f};
}

// Quitting, and the app sent to the background and brought back.
void OnAppEvent(Uint32 type) {
    if (type == SDL_QUIT)
        Application::Quit();
    else if (type == SDL_APP_WILLENTERBACKGROUND)
        Application::SetPaused(true);
    else if (type == SDL_APP_DIDENTERFOREGROUND)
        Application::SetPaused(false);
}

// A minimised window pauses the game and its restoring resumes it; focus is told on.
void OnWindowEvent(Uint8 event) {
    if (event == SDL_WINDOWEVENT_MINIMIZED) {
        Application::SetPaused(true);
    } else if (event == SDL_WINDOWEVENT_RESTORED) {
        if (Application::isPaused()) Application::SetPaused(false);
    } else if (event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        Push(Kind::FocusGained, 0, 0, 0);
    } else if (event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Push(Kind::FocusLost, 0, 0, 0);
    }
}

// A touch finger; SDL places it from 0 to 1 across the window, the events in drawable pixels.
void PushFinger(Uint32 type, const SDL_TouchFingerEvent& f, int width, int height) {
    const Kind kind = type == SDL_FINGERDOWN ? Kind::FingerDown
                      : type == SDL_FINGERUP ? Kind::FingerUp
                                             : Kind::FingerMove;
    Push(kind, FingerId(f.fingerId), f.x * float(width), f.y * float(height));
}

// Pads connecting and leaving, kept open in `pads` for their rumble, and their buttons and
// sticks.
void OnPadEvent(const SDL_Event& e, std::vector<void*>& pads) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here; the pad may be open already (start-up lists
            // every pad as added).
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                if (std::find(pads.begin(), pads.end(), pad) == pads.end()) pads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // `which` is an instance id here.
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                std::erase(pads, static_cast<void*>(pad));
                SDL_GameControllerClose(pad);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            Push(Kind::PadButtonDown, e.cbutton.button, 0, 0);
            break;
        case SDL_CONTROLLERBUTTONUP:
            Push(Kind::PadButtonUp, e.cbutton.button, 0, 0);
            break;
        case SDL_CONTROLLERAXISMOTION:
            Push(Kind::PadAxis, e.caxis.axis, float(e.caxis.value) / 32767.f, 0);
            break;
        default:
            break;
    }
}
}  // namespace

Window::Window() = default;
Window::~Window() {
    Close();
}
Window* Window::Current() {
    return CurrentSystem<Window>();
}

bool Window::DisplayNamed() {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = SDL_getenv(name); v && *v) return true;
    return false;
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
    // With no display SDL settles for a driver that draws nowhere; a window nobody sees would
    // run on unnoticed.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!options.offscreen && driver && (!asked || !*asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        Log::Error(std::string("Window: no display to open a window on (the video driver is \"") +
                   driver + "\")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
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
    current_.emplace(this, SystemRegistration<Window>::Restore::kNone);
    return true;
}

void Window::Close() {
    if (!window_) return;
    for (void* pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    pads_.clear();
    if (mouseCaptured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    mouseCaptured_ = mouseDown_ = false;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    window_ = context_ = nullptr;
    current_.reset();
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

void Window::SetIcon(int size, const std::vector<uint8_t>& rgba) {
    if (!window_ || size <= 0 || rgba.size() < size_t(size) * size_t(size) * 4) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size,
                                                        size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(static_cast<SDL_Window*>(window_), s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
}

bool Window::SetMouseCaptured(bool captured) {
    if (!window_) return false;
    if (captured == mouseCaptured_) return true;
    if (captured && mouseDown_) {
        // The button that was a finger stops being one: what it was pressing is not clicked.
        PlatformEvents::Push({PlatformEvent::Kind::FingerCancel, 0, mouseX_, mouseY_});
        mouseDown_ = false;
    }
    mouseCaptured_ = captured;
    const bool done = SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0;
    if (!done && captured && !options_.offscreen)
        Log::Warning(std::string("Window: the mouse cannot be captured: ") + SDL_GetError());
    if (!captured && !options_.offscreen) {
        // The freed cursor comes back in the middle of the window. Neither that move nor the
        // pointer's moves queued while it was captured are anybody's hover.
        int w = 0, h = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
        SDL_WarpMouseInWindow(static_cast<SDL_Window*>(window_), w / 2, h / 2);
        warpedTo_ = {w / 2, h / 2};
        warpPolls_ = 3;
    }
    return done;
}

bool Window::RumblePads(float lowFrequency, float highFrequency, uint32_t milliseconds) {
    bool any = false;
    for (void* pad : pads_)
        any |= SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), Motor(lowFrequency),
                                        Motor(highFrequency), milliseconds) == 0;
    return any;
}

void Window::Present() {
    if (window_ && !options_.offscreen) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

void Window::OnMouseButton(int64_t button, bool down, glm::vec2 at) {
    Push(down ? Kind::MouseButtonDown : Kind::MouseButtonUp, button, 0, 0);
    // The free mouse's left button is finger 0; the captured one's is only a button.
    if (button != 0 || (down && mouseCaptured_) || down == mouseDown_) return;
    mouseDown_ = down;
    Push(down ? Kind::FingerDown : Kind::FingerUp, 0, at.x, at.y);
}

void Window::OnMouseMotion(glm::ivec2 at, glm::ivec2 moved, glm::vec2 scale) {
    if (mouseCaptured_) {
        Push(Kind::MouseMotion, 0, float(moved.x) * scale.x, float(moved.y) * scale.y);
        return;
    }
    mouseX_ = float(at.x) * scale.x;
    mouseY_ = float(at.y) * scale.y;
    // Without a button held this is the mouse's hover.
    PlatformEvents::Push({Kind::FingerMove, 0, mouseX_, mouseY_, warpPolls_ > 0});
    if (at == warpedTo_) warpPolls_ = 0;
}

void Window::PollEvents() {
    if (!window_) return;
    // A resize, a full-screen toggle or a move to another display shows in the size and the
    // density read here, before this frame's fingers are placed and its canvases laid out.
    SDL_PumpEvents();
    SyncDisplay();
    const glm::vec2 scale = PixelsPerPoint(static_cast<SDL_Window*>(window_), width_, height_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                OnAppEvent(e.type);
                break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(e.window.event);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                OnMouseButton(MouseButtonId(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                              {float(e.button.x) * scale.x, float(e.button.y) * scale.y});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                OnMouseMotion({e.motion.x, e.motion.y}, {e.motion.xrel, e.motion.yrel}, scale);
                break;
            case SDL_MOUSEWHEEL:
                Push(Kind::MouseWheel, 0, float(e.wheel.x), float(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                PushFinger(e.type, e.tfinger, width_, height_);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                Push(Kind::KeyDown, e.key.keysym.sym, 0, 0);
                break;
            case SDL_KEYUP:
                Push(Kind::KeyUp, e.key.keysym.sym, 0, 0);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                OnPadEvent(e, pads_);
                break;
            default:
                break;
        }
    }
    if (warpPolls_ > 0) --warpPolls_;
}

std::string Window::GpuName() const {
    if (!window_) return "";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace platform
