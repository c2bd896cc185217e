#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/platform_events.h"
#include "platform/render/key_code.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

// The web back end of Window: the page's <canvas id="canvas"> with a WebGL 2 context, and the
// browser's touch, mouse, key, game pad, visibility and orientation events turned into the same
// PlatformEvents the desktop window makes.
namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
// Past two device pixels a CSS pixel the picture gains little on a phone and costs the GPU
// the square of it; the long side is held to what phone GPUs fill at 60 frames a second.
constexpr double kMaxPixelRatio = 2.0;
constexpr double kMaxLongSide = 2048.0;

struct WebState {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double pixelsPerCss = 1.0;  // drawable pixels a CSS pixel
    bool hidden = false;        // the page is in the background
    bool portrait = false;      // the turn-your-phone prompt covers the game
    bool paused = false;        // what this window last told Application
    EmscriptenGamepadEvent pads[4] = {};
};
WebState& W() {
    static WebState w;
    return w;
}

EM_JS(int, bp_web_is_portrait, (), { return window.innerHeight > window.innerWidth ? 1 : 0; });

// WebGL names every GPU "WebKit WebGL"; the debug extension tells which one draws, where the
// browser allows it. Writes at most `size` bytes with the terminating zero.
EM_JS(void, bp_web_gpu_name, (char* out, int size), {
    var gl = GL.currentContext && GL.currentContext.GLctx;
    var name = "";
    if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
    }
    stringToUTF8(name, out, size);
});

// The page's safe-area insets (CSS env(safe-area-inset-*): a notch, rounded corners, a home
// bar), CSS pixels, as left, right, bottom, top. A hidden element padded by them reads them;
// the canvas fills the viewport they are measured in, so they are the canvas's own.
EM_JS(void, bp_web_safe_insets, (float* out), {
    var probe = Module.bpInsetProbe;
    if (!probe) {
        probe = document.createElement("div");
        probe.style.cssText =
            "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
        Module.bpInsetProbe = probe;
    }
    var style = getComputedStyle(probe);
    var sides = [ style.paddingLeft, style.paddingRight, style.paddingBottom, style.paddingTop ];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});

void UpdatePause() {
    WebState& w = W();
    const bool want = w.hidden || w.portrait;
    if (want == w.paused) return;
    w.paused = want;
    Application::SetPaused(want);
}

// The touch ids of the browser are small numbers reused once a finger lifts; ours start at 1
// because the mouse is finger 0.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    PlatformEvent::Kind kind = PlatformEvent::Kind::FingerMove;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = PlatformEvent::Kind::FingerDown;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) kind = PlatformEvent::Kind::FingerUp;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = PlatformEvent::Kind::FingerCancel;
    const double s = W().pixelsPerCss;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        PlatformEvents::Push(
            {kind, int64_t(t.identifier) + 1, float(t.targetX * s), float(t.targetY * s)});
    }
    // Consumed: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

struct MouseState {
    bool leftDown = false;  // the left button is down as finger 0
    bool locked = false;    // the browser holds the pointer for mouse look
    float x = 0, y = 0;
};
MouseState& M() {
    static MouseState m;
    return m;
}

// As on the desktop: the free mouse is finger 0 (a move without a button is its hover), the
// locked one only moves and has buttons; the buttons come in both states. The browser numbers
// them left, middle, right from 0, as the window layer does.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    MouseState& m = M();
    const double s = W().pixelsPerCss;
    if (m.locked) {
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
            PlatformEvents::Push({PlatformEvent::Kind::MouseMotion, 0, float(e->movementX * s),
                                  float(e->movementY * s)});
    } else {
        m.x = float(e->targetX * s);
        m.y = float(e->targetY * s);
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!m.locked) PlatformEvents::Push({PlatformEvent::Kind::FingerMove, 0, m.x, m.y});
        return EM_TRUE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (e->button <= 2)
        PlatformEvents::Push(
            {down ? PlatformEvent::Kind::MouseButtonDown : PlatformEvent::Kind::MouseButtonUp,
             int64_t(e->button), 0, 0});
    if (e->button != 0 || (down && m.locked) || down == m.leftDown) return EM_TRUE;
    m.leftDown = down;
    PlatformEvents::Push(
        {down ? PlatformEvent::Kind::FingerDown : PlatformEvent::Kind::FingerUp, 0, m.x, m.y});
    return EM_TRUE;
}

EM_BOOL OnPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void*) {
    MouseState& m = M();
    m.locked = e->isActive != 0;
    if (m.locked && m.leftDown) {
        // The button that was a finger stops being one: what it was pressing is not clicked.
        PlatformEvents::Push({PlatformEvent::Kind::FingerCancel, 0, m.x, m.y});
        m.leftDown = false;
    }
    return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    PlatformEvents::Push({type == EMSCRIPTEN_EVENT_FOCUS ? PlatformEvent::Kind::FocusGained
                                                         : PlatformEvent::Kind::FocusLost,
                          0, 0, 0});
    return EM_FALSE;
}

// Both motors of every pad that has them (the Gamepad API's dual-rumble effect); the number of
// pads that took it.
EM_JS(int, bp_web_rumble, (double strong, double weak, int ms), {
    var n = 0;
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; ++i) {
        var a = pads[i] && pads[i].vibrationActuator;
        if (!a || !a.playEffect) continue;
        a.playEffect('dual-rumble',
                     {duration : ms, strongMagnitude : strong, weakMagnitude : weak});
        ++n;
    }
    return n;
});

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    // The window layer reports wheel steps as SDL does: y positive away from the user.
    const auto step = [](double d) { return float(d > 0 ? -1 : d < 0 ? 1 : 0); };
    PlatformEvents::Push({PlatformEvent::Kind::MouseWheel, 0, -step(e->deltaX), step(e->deltaY)});
    return EM_TRUE;
}

// KeyboardEvent.code (the key's place, whatever the layout) to the window layer's key codes.
int64_t KeyFromCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key") return int64_t(code[3] - 'A' + 'a');
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return int64_t(code[5]);
    struct Named {
        std::string_view code;
        int64_t key;
    };
    static constexpr Named kNamed[] = {
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ControlLeft", KeyCode::LeftControl},
        {"ShiftLeft", KeyCode::LeftShift},
        {"AltLeft", KeyCode::LeftAlt},
        {"ControlRight", KeyCode::RightControl},
        {"ShiftRight", KeyCode::RightShift},
        {"AltRight", KeyCode::RightAlt},
    };
    for (const Named& n : kNamed)
        if (n.code == code) return n.key;
    return -1;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    const int64_t key = KeyFromCode(e->code);
    if (key < 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat)
        PlatformEvents::Push({PlatformEvent::Kind::KeyDown, key, 0, 0});
    if (type == EMSCRIPTEN_EVENT_KEYUP)
        PlatformEvents::Push({PlatformEvent::Kind::KeyUp, key, 0, 0});
    // The browser keeps its shortcuts (reload, tabs); a plain game key is the game's alone.
    const bool shortcut =
        (e->ctrlKey || e->metaKey) && key != KeyCode::LeftControl && key != KeyCode::RightControl;
    return shortcut ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // Handled at once: a hidden page gets no animation frames, so the next frame may never come
    // before the browser ends the tab. Pausing saves the player's progress.
    W().hidden = e->hidden != 0;
    UpdatePause();
    if (W().hidden) Application::FlushDataFolder();
    return EM_FALSE;
}

// Standard game pad mapping: buttons in the order of PadButton where they exist.
constexpr int kPadButtonOf[17] = {
    int(PadButton::South),          int(PadButton::East),         int(PadButton::West),
    int(PadButton::North),          int(PadButton::LeftShoulder), int(PadButton::RightShoulder),
    -1 /* left trigger: an axis */, -1 /* right trigger */,       int(PadButton::Back),
    int(PadButton::Start),          int(PadButton::LeftStick),    int(PadButton::RightStick),
    int(PadButton::DpadUp),         int(PadButton::DpadDown),     int(PadButton::DpadLeft),
    int(PadButton::DpadRight),      int(PadButton::Guide),
};

void PollPads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = std::min(emscripten_get_num_gamepads(), 4);
    for (int p = 0; p < count; ++p) {
        EmscriptenGamepadEvent now{};
        if (emscripten_get_gamepad_status(p, &now) != EMSCRIPTEN_RESULT_SUCCESS || !now.connected)
            continue;
        EmscriptenGamepadEvent& was = W().pads[p];
        if (std::strcmp(now.mapping, "standard") != 0) continue;
        for (int b = 0; b < std::min(now.numButtons, 17); ++b) {
            if (kPadButtonOf[b] < 0 || now.digitalButton[b] == was.digitalButton[b]) continue;
            PlatformEvents::Push({now.digitalButton[b] ? PlatformEvent::Kind::PadButtonDown
                                                       : PlatformEvent::Kind::PadButtonUp,
                                  kPadButtonOf[b], 0, 0});
        }
        auto axis = [&](PadAxis a, double v, double before) {
            if (v != before)
                PlatformEvents::Push({PlatformEvent::Kind::PadAxis, int64_t(a), float(v), 0});
        };
        for (int a = 0; a < std::min(now.numAxes, 4); ++a)
            axis(PadAxis(a), now.axis[a], was.axis[a]);
        if (now.numButtons > 7) {
            axis(PadAxis::LeftTrigger, now.analogButton[6], was.analogButton[6]);
            axis(PadAxis::RightTrigger, now.analogButton[7], was.analogButton[7]);
        }
        was = now;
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

bool Window::Open(const WindowOptions& options) {
    Close();
    options_ = options;
    // The page is the window: off-screen, full-screen and size requests follow the page.
    options_.offscreen = false;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    attrs.enableExtensionsByDefault = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
    if (ctx <= 0) {
        Log::Error("Window: this browser has no WebGL 2");
        return false;
    }
    emscripten_webgl_make_context_current(ctx);
    W().context = ctx;
    window_ = this;  // no native window on the web; IsOpen() reads this
    context_ = reinterpret_cast<void*>(intptr_t(ctx));
    current_.emplace(this, SystemRegistration<Window>::Restore::kNone);

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    // Released outside the canvas still ends the drag.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE,
                                              OnPointerLock);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    PollEvents();
    return true;
}

bool Window::DisplayNamed() {
    return true;  // the page is always there to draw on
}

void Window::SetIcon(int, const std::vector<uint8_t>&) {
    // The page's own icon stands for the game in the browser.
}

bool Window::SetMouseCaptured(bool captured) {
    if (!window_) return false;
    // Browsers lock the pointer only inside a click or key handler: the request waits for the
    // next one, and the lock's change event says when it came.
    if (captured == M().locked) return true;
    if (captured)
        return emscripten_request_pointerlock(kCanvas, EM_TRUE) == EMSCRIPTEN_RESULT_SUCCESS;
    emscripten_exit_pointerlock();
    return true;
}

bool Window::RumblePads(float lowFrequency, float highFrequency, uint32_t milliseconds) {
    return bp_web_rumble(lowFrequency, highFrequency, int(milliseconds)) > 0;
}

void Window::Close() {
    if (!window_) return;
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(W().context);
    W().context = 0;
    window_ = context_ = nullptr;
    current_.reset();
}

void Window::SetFullscreen(bool fullscreen) {
    if (!window_) return;
    // Browsers grant full screen only inside a tap or key handler; the page asks on the first
    // tap, and this follows what the browser did.
    if (fullscreen)
        emscripten_request_fullscreen(kCanvas, EM_FALSE);
    else
        emscripten_exit_fullscreen();
}

void Window::SetSize(int, int) {
    // The page's layout sizes the canvas; the window follows it every frame.
}

void Window::Present() {
    // The browser shows the frame when the animation-frame callback returns.
}

void Window::PollEvents() {
    if (!window_) return;
    EmscriptenFullscreenChangeEvent fs{};
    if (emscripten_get_fullscreen_status(&fs) == EMSCRIPTEN_RESULT_SUCCESS)
        fullscreen_ = fs.isFullscreen != 0;
    // The canvas fills the page; its drawing buffer follows its size on screen.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    if (cssW >= 1 && cssH >= 1) {
        double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
        ratio = std::min(ratio, kMaxLongSide / std::max(cssW, cssH));
        const int w = std::max(1, int(std::lround(cssW * ratio)));
        const int h = std::max(1, int(std::lround(cssH * ratio)));
        W().pixelsPerCss = ratio;
        if (w != width_ || h != height_) {
            emscripten_set_canvas_element_size(kCanvas, w, h);
            width_ = w;
            height_ = h;
            Screen::SetSize(w, h);
        }
    }
    float insets[4];
    bp_web_safe_insets(insets);
    const auto px = float(W().pixelsPerCss);
    Screen::SetReportedInsets({insets[0] * px, insets[1] * px, insets[2] * px, insets[3] * px});
    W().portrait = bp_web_is_portrait() != 0;
    UpdatePause();
    mouseX_ = M().x;
    mouseY_ = M().y;
    mouseDown_ = M().leftDown;
    mouseCaptured_ = M().locked;
    PollPads();
}

std::string Window::GpuName() const {
    if (!window_) return "";
    char name[256];
    bp_web_gpu_name(name, int(sizeof name));
    return name;
}

}  // namespace platform
