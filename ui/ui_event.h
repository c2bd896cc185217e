#pragma once

#include <functional>
#include <vector>

namespace Korvex::UI {

// Listeners of one element event (in-animation start, out-animation finish…), run in the order
// added. Connections are wired in code when a screen is built, so a cloned element starts with
// none: the clone's own screen connects itself when it wakes.
class UIEvent {
  public:
    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const {
        const auto copy = listeners_;
        for (const auto& fn : copy) fn();
    }
    size_t listenerCount() const { return listeners_.size(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace Korvex::UI
