#pragma once

namespace platform {

// A component that a player can press (a UI button). The test driver presses it by object path.
class IPressable {
  public:
    virtual ~IPressable() = default;
    // Acts as a full tap; false when it would not react (not interactable, hidden).
    virtual bool Press() = 0;
};

}  // namespace platform
