#pragma once
#include <string>

#include "platform/engine/engine_system.h"

namespace platform {

// How the window opens. Designated initialisers: Window::Open({.width = 1280, .offscreen = true}).
struct WindowOptions {
    int width = 1280;        // pixels
    int height = 720;        // pixels
    bool offscreen = false;  // no visible window: an off-screen surface (tests, --screenshot)
    bool resizable = true;
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = true;
    std::string title = "Breachpoint";
};

// The window and its GLES 3.0 context. As an engine system it turns SDL events into
// PlatformEvents (mouse as finger 0), pause/resume and quit, toggles fullscreen on F11, and
// keeps Screen at the drawable size and density every frame.
// One at a time; the owner keeps it alive while the engine runs.
class Window final : public EngineSystem {
  public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;

    // Opens the window and makes its context current; false (logged) when SDL or GL fails.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    bool IsOffscreen() const { return options_.offscreen; }

    // The drawable size, pixels, as last read (also in Screen, which everything else reads).
    int width() const { return width_; }
    int height() const { return height_; }
    bool IsFullscreen() const { return fullscreen_; }
    // Desktop full screen, or back to the size the window had before it.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // Resizes the window (leaving full screen first), window points.
    void SetSize(int width, int height);
    // Where the mouse was last seen, drawable pixels from the top-left (wheel scrolling).
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }
    // The right mouse button is held (desktop look; it makes no finger of its own).
    bool rightMouseHeld() const { return rightMouseDown_; }
    // Shows the back buffer (waits for vsync when on).
    void Present();

    // Runs before every other system so the frame sees this frame's events.
    int SystemOrder() const override { return -1000; }
    void PollEvents() override;

    static Window* Current();

  private:
    // Reads the drawable size and the display's density into Screen.
    void SyncDisplay();

    WindowOptions options_;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0, height_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // window points, restored on leaving full screen
    bool fullscreen_ = false;
    bool mouseDown_ = false;
    float mouseX_ = 0.f, mouseY_ = 0.f;
    bool rightMouseDown_ = false;
};

}  // namespace platform
