#pragma once
#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace game {

// A port implemented by a component (the owner passes itself as both), held the way Ref holds
// an object: it reads null once the component is destroyed, so a floor below never calls into a
// session or screen that is gone.
template <class Port>
class PortRef {
  public:
    PortRef() = default;
    PortRef(std::nullptr_t) {}
    PortRef(platform::Component* owner, Port* port)
        : owner_(owner), port_(owner ? port : nullptr) {}

    Port* Get() const { return owner_.Get() ? port_ : nullptr; }
    Port* operator->() const { return Get(); }
    operator Port*() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    platform::Ref<platform::Component> owner_;
    Port* port_ = nullptr;
};

}  // namespace game
