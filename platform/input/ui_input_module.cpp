/*
 * Turns keys and pad controls into focus commands for the canvas once per poll. PollEvents folds
 * all bindings into one held and one down flag per command, compares them with the flags of the
 * previous poll in held_, and calls UiNavigation for new presses. Directions also repeat while
 * held, timed by heldDirection_ and nextRepeat_.
 */
#include "platform/input/ui_input_module.h"

#include <glm/vec2.hpp>

#include "platform/canvas/canvas_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/input/input_control.h"
#include "platform/render/key_code.h"

namespace platform {
namespace {

glm::vec2 DirectionOf(UiInputModule::Command c) {
    switch (c) {
        case UiInputModule::Command::Up:
            return {0.f, 1.f};
        case UiInputModule::Command::Down:
            return {0.f, -1.f};
        case UiInputModule::Command::Left:
            return {-1.f, 0.f};
        case UiInputModule::Command::Right:
            return {1.f, 0.f};
        default:
            return {0.f, 0.f};
    }
}

}  // namespace

UiInputModule::UiInputModule(Engine& engine) : engine_(engine) {
    // Registers itself with the engine and leaves in the destructor, so the engine must outlive
    // it.
    engine_.AddSystem(this);
}

UiInputModule::~UiInputModule() {
    engine_.RemoveSystem(this);
}

const std::vector<UiInputModule::Binding>& UiInputModule::Bindings() {
    using C = Command;
    static const std::vector<Binding> kBindings = {
        {"<Keyboard>/upArrow", C::Up},         {"<Keyboard>/downArrow", C::Down},
        {"<Keyboard>/leftArrow", C::Left},     {"<Keyboard>/rightArrow", C::Right},
        {"<Gamepad>/dpad/up", C::Up},          {"<Gamepad>/dpad/down", C::Down},
        {"<Gamepad>/dpad/left", C::Left},      {"<Gamepad>/dpad/right", C::Right},
        {"<Gamepad>/leftStick/up", C::Up},     {"<Gamepad>/leftStick/down", C::Down},
        {"<Gamepad>/leftStick/left", C::Left}, {"<Gamepad>/leftStick/right", C::Right},
        {"<Keyboard>/tab", C::Next},           {"<Keyboard>/enter", C::Submit},
        {"<Keyboard>/numpadEnter", C::Submit}, {"<Keyboard>/space", C::Submit},
        {"<Gamepad>/buttonSouth", C::Submit},  {"<Keyboard>/escape", C::Cancel},
        {"<Gamepad>/buttonEast", C::Cancel},
    };
    return kBindings;
}

void UiInputModule::PollEvents() {
    CanvasSystem* canvas = CanvasSystem::Current();
    // A press is a key or button that went down this frame (even if it came back up within the
    // frame), or a stick pushed past half way since the last frame.
    std::array<bool, size_t(Command::Count)> held{}, down{};
    // Several paths can feed one command, so a flag is only set here and not overwritten by a
    // later path at rest.
    for (const Binding& b : Bindings()) {
        if (InputControl::IsPressed(b.path)) held[size_t(b.command)] = true;
        if (InputControl::WasPressedThisFrame(b.path)) down[size_t(b.command)] = true;
    }
    const std::array<bool, size_t(Command::Count)> was = held_;
    // Stored before the canvas test, so a key already held while there was no canvas does not
    // count as a new press when one appears.
    held_ = held;
    if (!canvas) return;
    UiNavigation& nav = canvas->navigation();
    auto pressed = [&](Command c) {
        // The held comparison is what catches sticks, which have no down event.
        return down[size_t(c)] || (held[size_t(c)] && !was[size_t(c)]);
    };

    // One direction at a time: a new press moves at once and becomes the one that repeats.
    const double now = Time::realtimeSinceStartup();
    int direction = -1;
    // The last match wins, so Up and Right pressed in the same frame move right.
    for (Command c : {Command::Up, Command::Down, Command::Left, Command::Right})
        if (pressed(c)) direction = int(c);
    if (direction >= 0) {
        heldDirection_ = direction;
        // Pressed at 10.0 s and held, a direction moves then, again at 10.4 and about every 0.12 s
        // after that.
        nextRepeat_ = now + kRepeatDelay;
        nav.Move(DirectionOf(Command(direction)));
    } else if (heldDirection_ >= 0 && !held[size_t(heldDirection_)]) {
        // Another direction still held does not take over; it needs a new press.
        heldDirection_ = -1;
    } else if (heldDirection_ >= 0 && now >= nextRepeat_) {
        nextRepeat_ = now + kRepeatInterval;
        nav.Move(DirectionOf(Command(heldDirection_)));
    }
    if (pressed(Command::Next))
        nav.Step(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? -1 : 1);
    if (pressed(Command::Submit)) nav.Submit();
    if (pressed(Command::Cancel)) nav.Cancel();
}

}  // namespace platform
