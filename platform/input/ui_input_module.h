#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.h"

namespace platform {

class Engine;

// Drives the canvas's focus (UiNavigation) from the keyboard and the game pad: the arrows, the
// d-pad and the left stick move it (held, they repeat), Tab and Shift+Tab step through it,
// Enter, Space and A press the focused control, Esc and B take the screen's way back. Made by
// whoever builds the engine, next to the Input system.
class UiInputModule final : public EngineSystem {
  public:
    enum class Command : uint8_t { Up, Down, Left, Right, Next, Submit, Cancel, Count };
    struct Binding {
        std::string_view path;  // a control path (InputControl)
        Command command;
    };

    explicit UiInputModule(Engine& engine);
    ~UiInputModule() override;
    UiInputModule(const UiInputModule&) = delete;
    UiInputModule& operator=(const UiInputModule&) = delete;

    // After Input (100), which has read this frame's keys and pad.
    int SystemOrder() const override { return 110; }
    void PollEvents() override;

    // What it answers to (a controls screen lists them).
    static const std::vector<Binding>& Bindings();

    // Seconds a held direction waits before it repeats, then between repeats (real time).
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;

  private:
    Engine& engine_;
    std::array<bool, size_t(Command::Count)> held_{};
    int heldDirection_ = -1;  // the direction command being repeated, -1 none
    double nextRepeat_ = 0;
};

}  // namespace platform
