#pragma once

namespace Korvex::Core::Runtime::Pool {

// Implemented by components of pooled objects that want to hear when they leave the pool
// (handed out again) and when they enter it.
class IFastPoolItem {
  public:
    virtual ~IFastPoolItem() = default;
    virtual void OnFastInstantiate() = 0;
    virtual void OnFastDestroy() = 0;
};

}  // namespace Korvex::Core::Runtime::Pool
