#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/world.h"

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
// PlatformEvents (the free mouse as finger 0, the captured one as relative motion), pause/resume
// and quit, toggles fullscreen on F11, keeps Screen at the drawable size and density every
// frame, and keeps the game pads open for their rumble. One at a time; the owner keeps it alive
// while the engine runs.
class Window final : public EngineSystem {
  public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;

    // Opens the window and makes its context current; false (logged) when SDL or GL fails, or
    // when a visible window finds no display (the video system would fall back to drawing
    // unseen).
    bool Open(const WindowOptions& options);
    // True when the environment names a display for a visible window (DISPLAY, WAYLAND_DISPLAY)
    // or picks a video driver itself (SDL_VIDEODRIVER).
    static bool DisplayNamed();
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    bool IsOffscreen() const { return options_.offscreen; }
    // Present waits for the display's refresh (asked for; a driver may not honour it).
    bool vsync() const { return options_.vsync && !options_.offscreen; }

    // The drawable size, pixels, as last read (also in Screen, which everything else reads).
    int width() const { return width_; }
    int height() const { return height_; }
    bool IsFullscreen() const { return fullscreen_; }
    // Desktop full screen, or back to the size the window had before it.
    void SetFullscreen(bool fullscreen);
    // The window's icon (task bar, window list): `size` by `size` RGBA pixels, rows from the top.
    void SetIcon(int size, const std::vector<uint8_t>& rgba);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // Resizes the window (leaving full screen first), window points.
    void SetSize(int width, int height);
    // Where the mouse was last seen, drawable pixels from the top-left (wheel scrolling).
    float mouseX() const { return mouseX_; }
    float mouseY() const { return mouseY_; }
    // Captures the mouse for mouse look (hidden, held in the window, reporting only its
    // movement) or frees it again. A left button held at that moment is cancelled as a finger.
    // False when the system refused the capture (an off-screen surface has no pointer); the
    // desktop's events then keep treating the mouse as captured all the same, as asked. A
    // browser grants it later, on a click, or not at all.
    bool SetMouseCaptured(bool captured);
    // The events treat the mouse as captured now.
    bool IsMouseCaptured() const { return mouseCaptured_; }
    // Rumbles every open game pad: motor strengths 0..1 for `milliseconds`. False when no pad
    // is connected or none can rumble.
    bool RumblePads(float lowFrequency, float highFrequency, uint32_t milliseconds);
    // Game pads open now.
    int padCount() const { return int(pads_.size()); }
    // Shows the back buffer (waits for vsync when on).
    void Present();
    // The GPU or rasterizer that draws, as its driver names it ("llvmpipe (LLVM 15.0.6, 256
    // bits)", "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...), SwiftShader driver)"); the
    // browser's own name for it, not the one WebGL shows pages. Empty while closed.
    std::string GpuName() const;

    // Runs before every other system so the frame sees this frame's events.
    int SystemOrder() const override { return -1000; }
    void PollEvents() override;

    static Window* Current();

  private:
    // While open, the running world's window (a later one replaces it).
    std::optional<SystemRegistration<Window>> current_;
    // Reads the drawable size and the display's density into Screen.
    void SyncDisplay();
    // One mouse button's edge (0 is the left): its button event and, for the free mouse's left
    // button, finger 0 at `at`, drawable pixels.
    void OnMouseButton(int64_t button, bool down, glm::vec2 at);
    // The mouse moved to `at` by `moved`, window points, `scale` drawable pixels a point: the
    // captured mouse's look, or the free one's hover.
    void OnMouseMotion(glm::ivec2 at, glm::ivec2 moved, glm::vec2 scale);

    WindowOptions options_;
    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0, height_ = 0;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // window points, restored on leaving full screen
    bool fullscreen_ = false;
    bool mouseDown_ = false;  // the left button is down as finger 0
    bool mouseCaptured_ = false;
    // Polls left in which hover counts as the freed cursor's return, not a hand's; and where
    // it returns to (window points).
    int warpPolls_ = 0;
    glm::ivec2 warpedTo_{0};
    float mouseX_ = 0.f, mouseY_ = 0.f;
    std::vector<void*> pads_;  // SDL_GameController, opened as they connect
};

}  // namespace platform
