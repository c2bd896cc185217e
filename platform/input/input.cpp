/*
 * Turns the platform events of a frame into input state that game code polls through static
 * getters or hears of through finger callbacks. PollEvents drives it: it clears what lasts one
 * frame, applies the events in order, takes a snapshot of the fingers, calls the subscribers and
 * then updates the input actions. Held keys, buttons and axes carry over between frames, while
 * down and up edges, scroll and mouse movement start afresh. The getters read the running world's
 * current Input and fall back to a neutral value without one.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/platform_events.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/input/input_action.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"

namespace platform {
namespace {

// GetTouch returns a reference, so its fallback has to outlive the call.
const Touch kNoTouch{};
// The running world's finger subscribers: they outlive any one Input of it.
struct FingerEvents {
    CallbackList<const Touch&> down, update, up;
};

bool Contains(const std::vector<int64_t>& v, int64_t k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

// A pad or mouse button going down or up: marks the frame's edge when its state changes.
// Ids outside the table are ignored.
template <size_t N>
void Press(int64_t id, bool down, std::array<bool, N>& held, std::array<bool, N>& downs,
           std::array<bool, N>& ups) {
    if (id < 0 || id >= int64_t(N)) return;
    const size_t b = size_t(id);
    // Compares with the held state, so a repeated down makes no new edge. A press and release
    // inside one frame sets both edges and leaves the button not held.
    if (held[b] != down) (down ? downs : ups)[b] = true;
    held[b] = down;
}
}  // namespace

Input::Input(Engine& engine) : engine_(engine), current_(engine.world(), this) {
    // Room for ten fingers without reallocating; more still work, since this is no limit.
    fingers_.reserve(10);
    frameTouches_.reserve(10);
    engine_.AddSystem(this);
}

Input::~Input() {
    engine_.RemoveSystem(this);
}

Input* Input::Current() {
    return CurrentSystem<Input>();
}

// Needs a running world, as World::Get dereferences its pointer unchecked; the same goes for the
// two below.
CallbackList<const Touch&>& Input::onFingerDown() {
    return World::Get().Registry<FingerEvents>().down;
}
CallbackList<const Touch&>& Input::onFingerUpdate() {
    return World::Get().Registry<FingerEvents>().update;
}
CallbackList<const Touch&>& Input::onFingerUp() {
    return World::Get().Registry<FingerEvents>().up;
}

void Input::PollEvents() {
    BeginFrame();
    for (const PlatformEvent& e : PlatformEvents::Frame()) Apply(e);
    // Getters and callbacks use this copy, so they see the same touches until the next poll.
    frameTouches_.clear();
    for (const Finger& f : fingers_) frameTouches_.push_back(f.touch);
    Notify();
    // Comes last, once this frame's state is complete.
    InputAction::UpdateEnabled();
}

void Input::BeginFrame() {
    // Fingers that ended last frame are gone; the ones lifted on their first frame end now.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    const float dt = Time::unscaledDeltaTime();
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = glm::vec2(0.f);
        f.touch.deltaTime = dt;
        f.touch.age += dt;
        // A finger lifted in the frame it landed was held back at Began; its end is reported now,
        // and the erase above drops it a frame later.
        if (f.endNextFrame) {
            f.touch.phase = f.cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            f.endNextFrame = false;
        } else {
            // The default for a finger that is still down; a move event applied later this frame
            // turns it into Moved.
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    // Only the edges are cleared. The held lists and the axes stay until an event changes them.
    keysDown_.clear();
    keysUp_.clear();
    padDown_.fill(false);
    padUp_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    scroll_ = mouseDelta_ = glm::vec2(0.f);
}

// Skips fingers that have ended or are about to, so an id that comes down again at once gets a new
// entry beside the old one. The pointer is into fingers_ and is good only until that vector
// changes.
Touch* Input::FindActive(int fingerId) {
    for (Finger& f : fingers_)
        if (f.touch.fingerId == fingerId && !f.endNextFrame && f.touch.phase != TouchPhase::Ended &&
            f.touch.phase != TouchPhase::Canceled)
            return &f.touch;
    return nullptr;
}

void Input::Apply(const PlatformEvent& e) {
    using K = PlatformEvent::Kind;
    // The window reports top-left pixels; everything above the input layer works y-up.
    const glm::vec2 p(e.x, float(Screen::height()) - e.y);
    switch (e.kind) {
        case K::FingerDown: {
            const int id = int(e.id);
            // Finger 0 also moves the mouse position, whether or not it is pressed.
            if (id == 0) mouse_ = p;
            if (Touch* t = FindActive(id)) {  // a repeated down: treat as a move
                t->deltaPosition += p - t->position;
                t->position = p;
                break;
            }
            Finger f;
            f.touch.fingerId = id;
            f.touch.position = f.touch.startPosition = p;
            f.touch.phase = TouchPhase::Began;
            f.touch.deltaTime = Time::unscaledDeltaTime();
            // The finger keeps its place in this list, so touches are indexed in the order they
            // came down.
            fingers_.push_back(f);
            break;
        }
        case K::FingerMove: {
            if (e.id == 0) mouse_ = p;
            Touch* t = FindActive(int(e.id));
            if (!t) break;  // hover of the mouse, or a finger we never saw go down
            // Adds up over the frame: moves from 10 to 14 to 19 give 4 + 5 = 9.
            t->deltaPosition += p - t->position;
            t->position = p;
            // Began must survive the whole frame, or subscribers would miss the down; the movement
            // is still recorded in the delta.
            if (t->phase != TouchPhase::Began && t->deltaPosition != glm::vec2(0.f))
                t->phase = TouchPhase::Moved;
            break;
        }
        case K::FingerUp:
        case K::FingerCancel: {
            if (e.id == 0) mouse_ = p;
            Touch* t = FindActive(int(e.id));
            if (!t) break;
            // The lift may come at a new place, so the last stretch of movement is counted before
            // the phase changes.
            t->deltaPosition += p - t->position;
            t->position = p;
            const bool cancel = e.kind == K::FingerCancel;
            // A tap within one frame reads Began now, Ended or Canceled in the next frame, and is
            // gone in the one after.
            if (t->phase == TouchPhase::Began) {
                // Keep the Began frame so that a quick tap is seen going down and up.
                for (Finger& f : fingers_)
                    if (&f.touch == t) f.endNextFrame = true, f.cancel = cancel;
            } else {
                t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            }
            break;
        }
        case K::KeyDown:
            // Key repeat sends further downs while a key is held; only the first counts as an
            // edge.
            if (!Contains(keysHeld_, e.id)) {
                keysHeld_.push_back(e.id);
                keysDown_.push_back(e.id);
            }
            break;
        case K::KeyUp:
            // An up without a known down is ignored. A key pressed and released in one frame is in
            // both edge lists but no longer held.
            if (Contains(keysHeld_, e.id)) {
                std::erase(keysHeld_, e.id);
                keysUp_.push_back(e.id);
            }
            break;
        case K::PadButtonDown:
        case K::PadButtonUp:
            Press(e.id, e.kind == K::PadButtonDown, padHeld_, padDown_, padUp_);
            break;
        case K::PadAxis:
            // The id is checked before it indexes the array; the value then holds until the next
            // event for that axis.
            if (e.id >= 0 && e.id < int64_t(PadAxis::Count))
                padAxes_[size_t(e.id)] = std::clamp(e.x, -1.f, 1.f);
            break;
        case K::MouseWheel:
            scroll_ += glm::vec2(e.x, e.y);
            break;
        case K::MouseMotion:
            // A difference needs only its sign flipped to be y-up, not the screen height that a
            // position needs.
            mouseDelta_ += glm::vec2(e.x, -e.y);
            break;
        case K::MouseButtonDown:
        case K::MouseButtonUp:
            Press(e.id, e.kind == K::MouseButtonDown, mouseHeld_, mouseDown_, mouseUp_);
            break;
        case K::FocusGained:
        case K::FocusLost:
            focused_ = e.kind == K::FocusGained;
            break;
    }
}

void Input::Notify() {
    // Copies: a handler may read Input::touches() or subscribe, but the frame's list is fixed.
    for (const Touch& t : frameTouches_) {
        // A new finger gets both down and update in its first frame; an ending one gets only up.
        if (t.phase == TouchPhase::Began) onFingerDown().Invoke(t);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            onFingerUp().Invoke(t);
        else
            onFingerUpdate().Invoke(t);
    }
}

int Input::touchCount() {
    const Input* in = Current();
    return in ? int(in->frameTouches_.size()) : 0;
}
// A bad index or no Input gives a blank touch. The reference is good until the next PollEvents
// refills the list, as is the span from touches().
const Touch& Input::GetTouch(int index) {
    const Input* in = Current();
    if (!in || index < 0 || index >= int(in->frameTouches_.size())) return kNoTouch;
    return in->frameTouches_[size_t(index)];
}
std::span<const Touch> Input::touches() {
    const Input* in = Current();
    return in ? std::span<const Touch>(in->frameTouches_) : std::span<const Touch>();
}
glm::vec2 Input::mousePosition() {
    const Input* in = Current();
    return in ? in->mouse_ : glm::vec2(0.f);
}
glm::vec2 Input::mouseScrollDelta() {
    const Input* in = Current();
    return in ? in->scroll_ : glm::vec2(0.f);
}
// True for as long as the key is held, unlike the two below, which are true only in the frame of
// the change.
bool Input::GetKey(int64_t key) {
    const Input* in = Current();
    return in && Contains(in->keysHeld_, key);
}
bool Input::GetKeyDown(int64_t key) {
    const Input* in = Current();
    return in && Contains(in->keysDown_, key);
}
bool Input::GetKeyUp(int64_t key) {
    const Input* in = Current();
    return in && Contains(in->keysUp_, key);
}
// The test against Count keeps values past the last button from indexing outside the table.
bool Input::GetPadButton(PadButton b) {
    const Input* in = Current();
    return in && b < PadButton::Count && in->padHeld_[size_t(b)];
}
bool Input::GetPadButtonDown(PadButton b) {
    const Input* in = Current();
    return in && b < PadButton::Count && in->padDown_[size_t(b)];
}
bool Input::GetPadButtonUp(PadButton b) {
    const Input* in = Current();
    return in && b < PadButton::Count && in->padUp_[size_t(b)];
}
float Input::GetPadAxis(PadAxis a) {
    const Input* in = Current();
    return in && a < PadAxis::Count ? in->padAxes_[size_t(a)] : 0.f;
}
glm::vec2 Input::mouseDelta() {
    const Input* in = Current();
    return in ? in->mouseDelta_ : glm::vec2(0.f);
}
bool Input::GetMouseButton(MouseButton b) {
    const Input* in = Current();
    return in && b < MouseButton::Count && in->mouseHeld_[size_t(b)];
}
bool Input::GetMouseButtonDown(MouseButton b) {
    const Input* in = Current();
    return in && b < MouseButton::Count && in->mouseDown_[size_t(b)];
}
bool Input::GetMouseButtonUp(MouseButton b) {
    const Input* in = Current();
    return in && b < MouseButton::Count && in->mouseUp_[size_t(b)];
}
// Without an Input the game counts as focused, so a run that has none isn't taken for one in the
// background.
bool Input::hasFocus() {
    const Input* in = Current();
    return !in || in->focused_;
}
// False when there is no window or the duration isn't positive; otherwise the window's answer.
// Strength is clamped to 0..1, and seconds are rounded to whole milliseconds, so 0.0126 becomes
// 13.
bool Input::Rumble(float strength, float seconds) {
    Window* w = Window::Current();
    const float s = std::clamp(strength, 0.f, 1.f);
    // Both motors: the low one carries the weight, the high one the sharpness of a short buzz.
    return w && seconds > 0.f && w->RumblePads(s, s, uint32_t(seconds * 1000.f + 0.5f));
}

}  // namespace platform
