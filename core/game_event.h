#pragma once

namespace Korvex::Core::Runtime::EventManager {

// Base of every bus event. Events carry plain data; a raiser usually keeps one object and
// overwrites its fields before each raise, so receivers must not keep a reference to it.
class GameEvent {
  public:
    virtual ~GameEvent() = default;
};

}  // namespace Korvex::Core::Runtime::EventManager
