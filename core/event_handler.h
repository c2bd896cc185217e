#pragma once

namespace Korvex::Core::Runtime::EventManager {

// A subscriber that pairs its bus subscriptions in one place.
class IEventHandler {
  public:
    virtual ~IEventHandler() = default;
    virtual void SubscribeEvents() = 0;
    virtual void UnsubscribeEvents() = 0;
};

}  // namespace Korvex::Core::Runtime::EventManager
